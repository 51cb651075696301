#include "app/scenes/RaceSceneInterface.h"

#include <string>
#include <vector>

#include "app/scenes/GaugeFaces.h"
#include "app/scenes/InterfaceLayout.h"
#include "app/scenes/PlayerSettings.h"
#include "app/scenes/ScreenHolder.h"
#include "app/scenes/SettingsPage.h"
#include "app/scenes/TimeSlipScreen.h"
#include "audio_text/SoundManager.h"
#include "audio_text/StoredSettings.h"
#include "cameras/Shake.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/SoundCaptions.h"
#include "services/Notification.h"
#include "ui/ControlsMenu.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace app {

namespace {

// Radians per second of the results' score pulse: about one beat a second.
constexpr float kScorePulseSpeed = 6.0f;

// Dialogs of the results screen that wait until the race controller shows them; and the
// results' second race-again button: retryButton is the one the level rule shows and hides.
constexpr std::string_view kRaceHiddenAtStart[] = {
    "inGameUI.gameOver.restart",          "inGameUI.gameOver.firstPlace",
    "inGameUI.gameOver.secondPlace",      "inGameUI.gameOver.newLevelPopup",
    "inGameUI.gameOver.rewardPopUp",      "inGameUI.gameOver.ratingPopUp",
    "inGameUI.gameOver.needToUpgrade",    "inGameUI.gameOver.rateUsPanel",
    "inGameUI.gameOver.rateUsBackground", "inGameUI.gameOver.carGiftPanel",
    "inGameUI.gameOver.carTickImg",       "inGameUI.gameOver.freeCarGiftLoading",
    "inGameUI.gameOver.adNotAvailable",   "menuUI.settingsMenu.controls.page",
    "inGameUI.gameUI.gamePopUp",          "inGameUI.gameUI.startGamePopUp",
};

game::UIManager& BuildInterface(platform::Scene& scene, const GameContent& content,
                                platform::AudioSource& clickSound) {
  game::UIManager& ui = AddScreenHolder(scene);
  platform::SceneObject& holderNode = ui.object();
  ui.inGameUI.gameUI = content.data.gameUI;
  ui.clickSound = &clickSound;
  // The player's line of the results stands out in the theme's accent, its words readable.
  ui.inGameUI.gameOver.currentPlayerHighlight = platform::Color::Bytes(255, 138, 31, 80);
  const std::vector<std::string> unbuilt = BuildScreens(ui, kRaceHiddenAtStart);
  AddPlayerSettings(ui, scene.runtime());
  ApplyInterfaceLayout(holderNode, content.layout, content.layoutWarnings, scene.runtime().log());
  FinishSettingsPage(ui, scene.runtime());
  AddGaugeFaces(ui.inGameUI.gameUI, holderNode.AddComponent<game::ColourSafeGauges>());
  // The sounds of the race screens.
  platform::Runtime& runtime = scene.runtime();
  if (platform::AudioSource* beep = ui.inGameUI.gameUI.countDownSound.Get()) {
    // The countdown's beeps in one clip of the stored countdown's length.
    const platform::SettingsStore* store = game::StoredSettings::StoreOf(runtime);
    const int seconds =
        store != nullptr ? game::StoredSettings::Get(*store, game::StoredSettings::kStartGameTimer)
                         : 0;
    beep->clip = &platform::LoadOrSynthesizeCountdown(runtime, seconds);
  }
  if (platform::AudioSource* levelUp = ui.inGameUI.gameOver.nextLevelSound.Get()) {
    levelUp->clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::ConfettiPop);
  }
  for (const std::string& path : unbuilt) {
    scene.runtime().log().Warning("The race screen has no element for ui." + path);
  }
  // The results' score pulses while the next level is still to be reached; the race
  // controller switches the pulse off when the level goes up.
  if (platform::SceneObject* score = game::UIHelp::NodeOf(ui.inGameUI.gameOver.scoreText)) {
    score->AddComponent<game::Shake>().speed = kScorePulseSpeed;
  }
  KeepScreensInSafeArea(holderNode);
  scene.CreateObject("Notification").AddComponent<game::Notification>();
  if (game::SoundManager* sound = ui.menuUI.settingsMenu.soundManager.Get()) sound->BindControls();
  if (game::ControlsMenu* controls = ui.menuUI.settingsMenu.controls.Get())
    controls->BindControls(&clickSound);
  return ui;
}

// The line of the sound captions: a dark strip near the top of the race screen, above the
// game's own pop-ups, hidden until a caption is shown.
platform::Text& AddCaptionLine(platform::Scene& scene) {
  platform::SceneObject* holder = scene.FindIncludingInactive("UI Manager");
  platform::SceneObject* screens = holder != nullptr ? holder->FindChild("inGameUI") : nullptr;
  platform::SceneObject& strip = scene.CreateObject("Sound Caption", screens);
  auto& rect = strip.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.82f};
  rect.sizeDelta = {420, 44};
  strip.AddComponent<platform::Image>().color = platform::Color{0, 0, 0, 0.6f};
  platform::SceneObject& line = scene.CreateObject("Text", &strip);
  line.AddComponent<platform::RectTransform>().StretchToParent();
  auto& text = line.AddComponent<platform::Text>();
  text.fontSize = 24;
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.color = platform::Color::White();
  strip.SetActive(false);
  return text;
}

}  // namespace

void AddRaceInterface(platform::Scene& scene, const GameContent& content,
                      platform::AudioSource& clickSound, game::GameManager& gm,
                      game::RaceTelemetry& telemetry, game::SoundCaptions& captions) {
  game::UIManager& ui = BuildInterface(scene, content, clickSound);
  platform::Text& captionLine = AddCaptionLine(scene);
  captions.caption = &captionLine;
  captions.strip = captionLine.object().parent();
  AddTimeSlipView(scene, ui, gm, telemetry);
}

}  // namespace app
