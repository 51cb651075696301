#include "app/scenes/MenuSceneInterface.h"

#include <array>
#include <memory>
#include <string>

#include "app/scenes/InterfaceBuilder.h"
#include "app/scenes/InterfaceLayout.h"
#include "app/scenes/PlayerSettings.h"
#include "app/scenes/ScreenHolder.h"
#include "app/scenes/SettingsPage.h"
#include "audio_text/LocalizedText.h"
#include "audio_text/SoundManager.h"
#include "cameras/ShakeAnimation.h"
#include "menu/BestTimesBoard.h"
#include "menu/MainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VideoClip.h"
#include "services/Info.h"
#include "services/Sharing.h"
#include "ui/ControlsMenu.h"
#include "ui/ModeDemoPicture.h"
#include "ui/UIManager.h"

namespace app {

namespace {

// Elements that wait to be shown: gift notices and their ticks, tap hints, the
// notices that no advert is available.
constexpr std::array<std::string_view, 13> kHiddenAtStart{
    "menuUI.mainMenu.roboticGiftPanel",   "menuUI.mainMenu.roboticTickImg",
    "menuUI.mainMenu.automaticGiftPanel", "menuUI.mainMenu.automaticTickImg",
    "menuUI.mainMenu.adNotAvailable",     "menuUI.upgradeMenu.adNotAvailable",
    "menuUI.openMap.adNotAvailable",      "menuUI.upgradeMenu.tapImage",
    "menuUI.showDemo.tapImage",           "menuUI.settingsMenu.controls.page",
    "menuUI.mainMenu.storePageNotice",    "menuUI.mainMenu.saveNotice",
    "menuUI.mainMenu.levelUpNotice",
};

constexpr float kDemoLengthSeconds = 6.0f;
// The halo of words that stand over the garage scene (its floodlights, its floor).
constexpr platform::Color kOverTheScene{0.043f, 0.055f, 0.078f, 0.85f};
// The node of the demo page's picture (a layout path: menuUI.showDemo.demoPicture).
constexpr std::string_view kDemoPicture = "demoPicture";

platform::VideoClip& DemoClip(platform::Runtime& rt, const std::string& name) {
  if (auto* clip = rt.LoadResource<platform::VideoClip>(name)) return *clip;
  rt.AddResource(name, std::make_unique<platform::VideoClip>(name, kDemoLengthSeconds));
  return *rt.LoadResource<platform::VideoClip>(name);
}

// What the demo videos show, drawn on the demo page above its mode buttons.
void AddDemoPicture(game::UIHelp::ShowDemo& demo) {
  platform::SceneObject* page = demo.mainObject.Get();
  if (page == nullptr) return;
  platform::SceneObject& node = page->scene().CreateObject(std::string(kDemoPicture), page);
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, 84};
  rect.sizeDelta = {760, 330};
  auto& picture = node.AddComponent<game::ModeDemoPicture>();
  picture.players = {demo.manualVideoPlayer, demo.roboticVideoPlayer, demo.autoVideoPlayer};
}

// The best times: the shown car's, over the garage's car name.
void AddBestTimes(game::UIManager& ui, game::MainMenuManager& menu) {
  platform::SceneObject* page = ui.menuUI.mainMenu.mainObject.Get();
  if (page == nullptr) return;
  auto& board = menu.object().AddComponent<game::BestTimesBoard>();
  board.menu = &menu;
  platform::SceneObject& node = page->scene().CreateObject("bestTimes", page);
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
  rect.sizeDelta = {700, 24};
  rect.anchoredPosition = {0, 176};
  auto& text = node.AddComponent<platform::Text>();
  text.fontSize = 15;
  text.color = platform::Color::Bytes(201, 208, 220);
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.outline = kOverTheScene;
  text.raycastTarget = false;
  board.garageText = &text;
}

// A tap hint draws the eye with a small sway of its words inside its box (the words sit at
// their box's anchor, where the sway is centred).
void SwayHint(const platform::Handle<platform::SceneObject>& hint) {
  platform::SceneObject* words = hint ? hint->FindChild("Text") : nullptr;
  if (words == nullptr || !words->GetComponent<platform::RectTransform>()) return;
  auto& sway = words->AddComponent<game::ShakeAnimation>();
  sway.isForUiElement = true;
  sway.speed = 9;   // radians per second: a quick wobble
  sway.amount = 3;  // pixels either way
}

}  // namespace

game::UIManager& AddMenuScreens(platform::Scene& scene, platform::AudioSource& click) {
  platform::Runtime& rt = scene.runtime();
  game::UIManager& ui = AddScreenHolder(scene);
  for (const std::string& path : BuildScreens(ui, kHiddenAtStart))
    rt.log().Warning("The menu screen has no element for " + path);
  KeepScreensInSafeArea(ui.object());

  if (game::SoundManager* sound = ui.menuUI.settingsMenu.soundManager.Get()) {
    sound->clickSound = &click;
    sound->BindControls();
  }
  if (game::ControlsMenu* controls = ui.menuUI.settingsMenu.controls.Get())
    controls->BindControls(&click);

  game::UIHelp::ShowDemo& demo = ui.menuUI.showDemo;
  if (platform::VideoPlayer* vp = demo.manualVideoPlayer.Get())
    vp->clip = &DemoClip(rt, "demo/manual");
  if (platform::VideoPlayer* vp = demo.roboticVideoPlayer.Get())
    vp->clip = &DemoClip(rt, "demo/robotic");
  if (platform::VideoPlayer* vp = demo.autoVideoPlayer.Get())
    vp->clip = &DemoClip(rt, "demo/automatic");
  AddDemoPicture(demo);
  return ui;
}

game::Info& AddHintOverlay(platform::Scene& scene) {
  platform::SceneObject& root = scene.CreateObject("Info");
  auto& overlay = root.AddComponent<platform::Canvas>();
  overlay.sortOrder = 10;
  ScaleAsTheLayout(overlay);
  auto& info = root.AddComponent<game::Info>();
  platform::SceneObject& canvas = scene.CreateObject("Main Canvas", &root);
  platform::SceneObject& board = scene.CreateObject("Second Board", &canvas);
  // A hint over the garage: taps go through it to the buttons below.
  // The English words stay where a content folder lacks the keys.
  struct Hint {
    platform::SceneObject* node;
    const char* key;
    const char* words;
  };
  for (const Hint& hint : {Hint{&canvas, "hint_choose_car", "Choose your car"},
                           Hint{&board, "hint_buy_car", "Buy a car to race"}}) {
    auto& text = hint.node->AddComponent<platform::Text>();
    text.text = hint.words;
    game::LocalizedText::Attach(text, hint.key);
    text.raycastTarget = false;
    text.alignment = platform::TextAnchor::MiddleCenter;
    text.fontSize = 26;
    text.outline = kOverTheScene;
  }
  // The hint sits below the garage's buy button, clear of the car's roof, its second line
  // below the first.
  auto& canvasRect = canvas.AddComponent<platform::RectTransform>();
  canvasRect.anchorMin = canvasRect.anchorMax = {0.5f, 1};
  canvasRect.pivot = {0.5f, 1};
  canvasRect.anchoredPosition = {0, -146};
  canvasRect.sizeDelta = {520, 36};
  auto& boardRect = board.AddComponent<platform::RectTransform>();
  boardRect.anchorMin = boardRect.anchorMax = {0.5f, 0};
  boardRect.pivot = {0.5f, 1};
  boardRect.sizeDelta = {520, 30};
  board.GetComponent<platform::Text>()->fontSize = 19;
  // Hidden until the overlay decides to show itself.
  canvas.SetActive(false);
  info.mainCanvas = &canvas;
  info.secondBoard = &board;
  return info;
}

void AddShareButton(platform::Scene& scene) {
  platform::SceneObject* holder = scene.FindIncludingInactive("UI Manager");
  if (platform::SceneObject* page =
          holder != nullptr ? holder->FindDescendant("menuUI/mainMenu") : nullptr) {
    platform::SceneObject& share =
        scene.CreateObject(std::string(game::Sharing::kShareButton), page);
    auto& rect = share.AddComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    // Below the money read-out and the free-money button of the page's top right corner.
    rect.sizeDelta = {200, 40};
    rect.anchoredPosition = {-16, -100};
    auto& image = share.AddComponent<platform::Image>();
    share.AddComponent<platform::Button>().targetGraphic = &image;
    platform::SceneObject& caption = scene.CreateObject("Text", &share);
    caption.AddComponent<platform::RectTransform>().StretchToParent();
    auto& text = caption.AddComponent<platform::Text>();
    text.text = "Share";
    game::LocalizedText::Attach(text, "share");
    text.alignment = platform::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
  }
}

void FinishMenuScreens(platform::Scene& scene, const GameContent& content,
                       game::MainMenuManager& menu) {
  platform::Runtime& rt = scene.runtime();
  platform::SceneObject* holder = scene.FindIncludingInactive("UI Manager");
  auto* ui = holder != nullptr ? holder->GetComponent<game::UIManager>() : nullptr;
  if (ui != nullptr) {
    AddPlayerSettings(*ui, rt);
    AddBestTimes(*ui, menu);
  }
  if (holder != nullptr)
    ApplyInterfaceLayout(*holder, content.layout, content.layoutWarnings, rt.log());
  if (ui != nullptr) {
    FinishSettingsPage(*ui, rt);
    SwayHint(ui->menuUI.upgradeMenu.tapImage);
    SwayHint(ui->menuUI.showDemo.tapImage);
  }
}

}  // namespace app
