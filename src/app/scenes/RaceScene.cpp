#include "app/scenes/RaceScene.h"

#include <memory>
#include <string>

#include "app/scenes/GaugeFaces.h"
#include "app/scenes/InterfaceBuilder.h"
#include "app/scenes/InterfaceLayout.h"
#include "app/scenes/PlayerSettings.h"
#include "app/scenes/SceneMusic.h"
#include "app/scenes/SettingsPage.h"
#include "app/scenes/StripScenery.h"
#include "app/scenes/TimeSlipScreen.h"
#include "audio_text/LocaleSelector.h"
#include "audio_text/LocalizationManager.h"
#include "audio_text/SoundManager.h"
#include "audio_text/StoredSettings.h"
#include "cameras/Shake.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Services.h"
#include "platform/view/Animator.h"
#include "platform/view/Camera.h"
#include "platform/view/Light.h"
#include "platform/view/MeshShape.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"
#include "progress/GameAssets.h"
#include "race/EventsManager.h"
#include "race/GameManager.h"
#include "race/InputSettings.h"
#include "race/RaceTelemetry.h"
#include "race/SoundCaptions.h"
#include "race/SpawnPoint.h"
#include "services/Notification.h"
#include "ui/ControlsMenu.h"
#include "ui/SafeAreaAdjust.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "vehicle/CameraShakeManager.h"

namespace app {

namespace {

// Radians per second of the results' score pulse: about one beat a second.
constexpr float kScorePulseSpeed = 6.0f;
constexpr float kSpawnHeight = 0.5f;
// Pieces laid behind the start line and ahead of it before the race.
constexpr int kPiecesBehind = 2;
constexpr int kPiecesAhead = 1;
constexpr std::string_view kFlagTemplate = "race/Finish Flag";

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

void AddFlagShape(platform::Runtime& runtime, platform::SceneObject& flag) {
  AddFinishArch(runtime, flag);
  // The line the cars' finish sensors cross.
  flag.SetTag("Finish");
  auto& line = flag.AddComponent<platform::BoxCollider>();
  line.isTrigger = true;
  line.size = {kRoadWidth, 4, 0.5f};
  line.center = {0, 2, 0};
}

platform::SceneObject& FlagTemplate(platform::Runtime& runtime) {
  if (platform::SceneObject* existing = runtime.LoadTemplate(kFlagTemplate)) return *existing;
  platform::SceneObject& flag = runtime.templates().CreateObject("Finish Flag");
  AddFlagShape(runtime, flag);
  runtime.AddTemplateResource(std::string(kFlagTemplate), flag);
  return flag;
}

void EnsureInputSettings(platform::Runtime& runtime) {
  if (runtime.LoadTemplate(game::InputSettings::kResourceName) != nullptr) return;
  platform::SceneObject& input = runtime.templates().CreateObject("Input Manager");
  input.AddComponent<game::InputSettings>();
  runtime.AddTemplateResource(std::string(game::InputSettings::kResourceName), input);
}

game::RoadType RoadTypeOf(RoadType type) {
  return type == RoadType::SetManually ? game::RoadType::SetManually
                                       : game::RoadType::AutoGeneration;
}

platform::VirtualCamera& RaceCamera(platform::Scene& scene, std::string name,
                                    platform::TargetGroup& group, platform::Vec3 offset,
                                    float fieldOfView, const RaceCameras& shots, int32_t priority) {
  auto& camera = scene.CreateObject(std::move(name)).AddComponent<platform::VirtualCamera>();
  camera.follow = &group.transform();
  camera.lookAt = &group.transform();
  camera.lookAtOffset = shots.aimOffset;
  camera.followOffset = offset;
  camera.offsetInTargetSpace = false;
  camera.fieldOfView = fieldOfView;
  // Backs off where the window is too narrow for both cars.
  camera.frameGroup = &group;
  camera.framePadding = shots.framePadding;
  camera.priority = priority;
  return camera;
}

// A move of an animated camera rig while its bool parameter is set.
void AddCameraMove(platform::Animator& animator, std::string parameter, platform::Vec3 from,
                   platform::Vec3 to, float seconds) {
  platform::AnimatorMotion move;
  move.parameter = std::move(parameter);
  move.fromPosition = from;
  move.toPosition = to;
  move.duration = seconds;
  // The parameter exists from the start, so switching it during the race adds nothing.
  animator.SetBool(move.parameter, false);
  animator.motions.push_back(move);
}

// Confetti over the finish line: a burst of paper in bright colours that flutters down.
void AddConfetti(platform::SceneObject& node) {
  node.transform().SetEulerAngles({-90, 0, 0});
  auto& confetti = node.AddComponent<platform::ParticleSystem>();
  confetti.startLifetime = 3.2f;
  confetti.startSpeed = 11;
  confetti.startSize = 0.22f;
  confetti.spreadAngle = 55;
  confetti.burstCount = 220;
  confetti.emissionRate = 70;
  confetti.duration = 2.5f;
  confetti.loop = false;
  confetti.gravity = {0, -6, 0};
  confetti.maxParticles = 600;
  confetti.palette = {platform::Color::Bytes(255, 70, 70),   platform::Color::Bytes(255, 200, 40),
                      platform::Color::Bytes(60, 200, 90),   platform::Color::Bytes(60, 140, 255),
                      platform::Color::Bytes(255, 255, 255), platform::Color::Bytes(230, 90, 220)};
}

game::UIManager& BuildInterface(platform::Scene& scene, const GameContent& content,
                                platform::AudioSource& clickSound) {
  platform::SceneObject& holderNode = scene.CreateObject("UI Manager");
  auto& ui = holderNode.AddComponent<game::UIManager>();
  ui.inGameUI.gameUI = content.data.gameUI;
  ui.clickSound = &clickSound;
  // The player's line of the results stands out in the theme's accent, its words readable.
  ui.inGameUI.gameOver.currentPlayerHighlight = platform::Color::Bytes(255, 138, 31, 80);
  PrepareSettingsPage(ui, scene.runtime());
  InterfaceBuilder builder;
  builder.Register<game::SoundManager>();
  builder.Register<game::ControlsMenu>();
  for (std::string_view path : kRaceHiddenAtStart) builder.StartHidden(std::string(path));
  builder.Build(holderNode, ui);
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
  for (const std::string& path : builder.unbuilt()) {
    scene.runtime().log().Warning("The race screen has no element for ui." + path);
  }
  // The results' score pulses while the next level is still to be reached; the race
  // controller switches the pulse off when the level goes up.
  if (platform::SceneObject* score = game::UIHelp::NodeOf(ui.inGameUI.gameOver.scoreText)) {
    score->AddComponent<game::Shake>().speed = kScorePulseSpeed;
  }
  // The screens keep clear of the display's unsafe edges.
  for (const char* screen : {"inGameUI", "menuUI"})
    if (platform::SceneObject* node = holderNode.FindChild(screen))
      node->AddComponent<game::SafeAreaAdjust>();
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

void AssembleRaceScene(platform::Scene& scene, const GameContent& content) {
  platform::Runtime& runtime = scene.runtime();
  const RaceSettings& race = content.data.race;
  EnsureInputSettings(runtime);

  scene.CreateObject("Localization Manager").AddComponent<game::LocalizationManager>();
  // The settings page of the pause menu can change the language too.
  scene.CreateObject("Locale Selector").AddComponent<game::LocaleSelector>();

  platform::SceneObject& controllerNode = scene.CreateObject("Game Manager");
  auto& gm = controllerNode.AddComponent<game::GameManager>();
  controllerNode.AddComponent<game::EventsManager>();
  auto& telemetry = controllerNode.AddComponent<game::RaceTelemetry>();
  telemetry.gameManager = &gm;
  auto& captions = controllerNode.AddComponent<game::SoundCaptions>();
  captions.gameManager = &gm;
  // Each up-shift of the player's car shakes the camera through the scene's manager.
  scene.CreateObject("Camera Shake Manager").AddComponent<game::CameraShakeManager>();
  gm.roadType = RoadTypeOf(race.roadType);
  gm.roadLength = race.roadLength;
  gm.finishFlagDistance = race.finishFlagDistance;
  gm.opponentName = race.opponentName;
  gm._targetEase = race.targetEase;
  if (auto* services = runtime.module<platform::Services>())
    gm.storePageUrl = services->account().storePageUrl;

  // Both cars start side by side and drive towards +z.
  platform::SceneObject& playerSpawn = scene.CreateObject("Player Spawn Point");
  playerSpawn.transform().SetPosition({-kLaneOffset, kSpawnHeight, 0});
  gm.playerSpawnPoint = &playerSpawn.AddComponent<game::SpawnPoint>();
  platform::SceneObject& opponentSpawn = scene.CreateObject("Opponent Spawn Point");
  opponentSpawn.transform().SetPosition({kLaneOffset, kSpawnHeight, 0});
  gm.opponentSpawnPoint = &opponentSpawn.AddComponent<game::SpawnPoint>();

  // The road: with generated roads a few pieces around the start, the race adds the rest;
  // otherwise the whole road to beyond the finish, with the finish marker standing on it.
  gm.roadTemplates = RoadPieceTemplates(runtime, race.roadLength);
  platform::SceneObject& road = scene.CreateObject("Road");
  const int ahead = gm.roadType == game::RoadType::SetManually
                        ? static_cast<int>(race.finishFlagDistance / race.roadLength) + 3
                        : kPiecesAhead;
  for (int i = -kPiecesBehind; i <= ahead; ++i) {
    // The pieces by the start in a fixed order; the race picks the ones it adds.
    const auto& variant =
        gm.roadTemplates[static_cast<size_t>(i + kPiecesBehind) % gm.roadTemplates.size()];
    platform::SceneObject& piece =
        runtime.Instantiate(*variant, {0, 0, static_cast<float>(i) * race.roadLength},
                            platform::Quat::Identity(), &road);
    gm.lastRoadPart = &piece;
  }
  if (gm.roadType == game::RoadType::SetManually) {
    platform::SceneObject& flag = scene.CreateObject("Finish Flag");
    AddFlagShape(runtime, flag);
    flag.transform().SetPosition({0, 0, race.finishFlagDistance});
    gm.finishFlag = &flag;
  } else {
    gm.finishFlag = &FlagTemplate(runtime);
  }

  const StartLights lights = BuildStart(scene);
  gm.redLight = lights.red;
  gm.yellowLight = lights.yellow;
  gm.greenLight = lights.green;

  platform::SceneObject& confetti = scene.CreateObject("Victory Particles");
  confetti.transform().SetPosition({0, 6.5f, race.finishFlagDistance});
  AddConfetti(confetti);
  confetti.SetActive(false);
  gm.victoryParticles = &confetti;
  auto& confettiSound = scene.CreateObject("Confetti Sound").AddComponent<platform::AudioSource>();
  confettiSound.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::ConfettiPop);
  gm.confettiSound = &confettiSound;

  // Cameras: the main camera follows the live virtual camera; the two race cameras frame the
  // target group, the start-line rig runs its animation from the countdown.
  platform::SceneObject& mainCamera = scene.CreateObject("Main Camera");
  mainCamera.SetTag(std::string(platform::Camera::kMainTag));
  auto& eye = mainCamera.AddComponent<platform::Camera>();
  // A clear day: the strip fades into the haze a few hundred metres out.
  eye.backgroundColor = platform::Color::Bytes(72, 132, 206);
  eye.farClipPlane = 650;
  gm.mainCamera = &eye;
  auto& group = scene.CreateObject("TargetGroup1").AddComponent<platform::TargetGroup>();
  const RaceCameras& shots = race.cameras;
  gm.playerTargetRadius = shots.playerRadius;
  gm.opponentTargetRadius = shots.opponentRadius;
  gm.virtualCamera1 = &RaceCamera(scene, "Virtual Camera 1", group, shots.closeOffset,
                                  shots.closeFieldOfView, shots, 10);
  gm.virtualCamera2 = &RaceCamera(scene, "Virtual Camera 2", group, shots.apartOffset,
                                  shots.apartFieldOfView, shots, 10);
  // The start-line rig: behind the player's car with the light tree in view; "CA1" (the
  // countdown) moves it in towards the line.
  platform::SceneObject& rig = scene.CreateObject("Start Camera Rig");
  rig.transform().SetPosition(shots.startPosition);
  auto& rigMove = rig.AddComponent<platform::Animator>();
  AddCameraMove(rigMove, "CA1", shots.startPosition, shots.startEndPosition,
                shots.startMoveSeconds);
  gm.virtualCamera3 = &rigMove;
  auto& rigCamera = rig.AddComponent<platform::VirtualCamera>();
  rigCamera.lookAt = &group.transform();
  rigCamera.fieldOfView = shots.startFieldOfView;
  rigCamera.priority = 20;
  rig.SetActive(false);
  // The finish view: switched on by the player's finish sensor, which points it at the
  // player's car (beside and ahead of it, looking back); "Main_CA" swings it round the car.
  platform::SceneObject& finishRig = scene.CreateObject("Virtual Camera 4");
  auto& finishMove = finishRig.AddComponent<platform::Animator>();
  AddCameraMove(finishMove, "Main_CA", {}, shots.finishMove, shots.finishMoveSeconds);
  auto& finishCamera = finishRig.AddComponent<platform::VirtualCamera>();
  finishCamera.lookAt = &group.transform();
  finishCamera.followOffset = shots.finishOffset;
  finishCamera.fieldOfView = shots.finishFieldOfView;
  finishCamera.priority = 30;
  finishRig.SetActive(false);

  auto& click = scene.CreateObject("Click Sound").AddComponent<platform::AudioSource>();
  click.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::ButtonClick);
  game::UIManager& ui = BuildInterface(scene, content, click);
  platform::Text& captionLine = AddCaptionLine(scene);
  captions.caption = &captionLine;
  captions.strip = captionLine.object().parent();
  AddTimeSlipView(scene, ui, gm, telemetry);
}

}  // namespace app
