#include "app/scenes/RaceScene.h"

#include <memory>
#include <string>

#include "app/scenes/InterfaceBuilder.h"
#include "app/scenes/InterfaceLayout.h"
#include "audio_text/LocalizationManager.h"
#include "audio_text/SoundManager.h"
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

namespace app {

namespace {

// Radians per second of the results' score pulse: about one beat a second.
constexpr float kScorePulseSpeed = 6.0f;

constexpr float kRoadWidth = 12;
constexpr float kLaneOffset = 2;
constexpr float kSpawnHeight = 0.5f;
// Pieces laid behind the start line and ahead of it before the race.
constexpr int kPiecesBehind = 1;
constexpr int kPiecesAhead = 1;
constexpr std::string_view kRoadTemplate = "race/Road Piece";
constexpr std::string_view kFlagTemplate = "race/Finish Flag";

// Dialogs of the results screen that wait until the race controller shows them.
constexpr std::string_view kHiddenAtStart[] = {
    "inGameUI.gameOver.firstPlace",         "inGameUI.gameOver.secondPlace",
    "inGameUI.gameOver.newLevelPopup",      "inGameUI.gameOver.rewardPopUp",
    "inGameUI.gameOver.ratingPopUp",        "inGameUI.gameOver.needToUpgrade",
    "inGameUI.gameOver.rateUsPanel",        "inGameUI.gameOver.rateUsBackground",
    "inGameUI.gameOver.carGiftPanel",       "inGameUI.gameOver.carTickImg",
    "inGameUI.gameOver.freeCarGiftLoading", "inGameUI.gameOver.adNotAvailable",
    "menuUI.settingsMenu.controls.page",    "inGameUI.gameUI.gamePopUp",
    "inGameUI.gameUI.startGamePopUp",
};

void AddRoadShape(platform::SceneObject& piece, float length) {
  auto& shape = piece.AddComponent<platform::MeshShape>();
  shape.size = {kRoadWidth, 0.2f, length};
  shape.center = {0, -0.1f, 0};
  shape.color = platform::Color::Bytes(60, 60, 66);
  auto& collider = piece.AddComponent<platform::BoxCollider>();
  collider.size = {kRoadWidth, 0.2f, length};
  collider.center = {0, -0.1f, 0};
}

platform::SceneObject& RoadTemplate(platform::Runtime& runtime, float length) {
  if (platform::SceneObject* existing = runtime.LoadTemplate(kRoadTemplate)) {
    if (auto* shape = existing->GetComponent<platform::MeshShape>();
        shape != nullptr && shape->size.z == length) {
      return *existing;
    }
  }
  platform::SceneObject& piece = runtime.templates().CreateObject("Road Piece");
  AddRoadShape(piece, length);
  runtime.AddTemplateResource(std::string(kRoadTemplate), piece);
  return piece;
}

void AddFlagShape(platform::SceneObject& flag) {
  auto& banner = flag.AddComponent<platform::MeshShape>();
  banner.size = {kRoadWidth, 0.6f, 0.2f};
  banner.center = {0, 4, 0};
  banner.color = platform::Color::White();
  banner.unlit = true;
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
  AddFlagShape(flag);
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

platform::SceneObject& Light(platform::Scene& scene, std::string name, platform::Color color,
                             float x) {
  platform::SceneObject& lamp = scene.CreateObject(std::move(name));
  lamp.transform().SetPosition({x, 5, 6});
  auto& light = lamp.AddComponent<platform::Light>();
  light.color = color;
  auto& bulb = lamp.AddComponent<platform::MeshShape>();
  bulb.shape = platform::ShapeKind::Sphere;
  bulb.size = {0.6f, 0.6f, 0.6f};
  bulb.color = color;
  bulb.unlit = true;
  lamp.SetActive(false);
  return lamp;
}

platform::VirtualCamera& RaceCamera(platform::Scene& scene, std::string name,
                                    platform::TargetGroup& group, platform::Vec3 offset,
                                    int32_t priority) {
  auto& camera = scene.CreateObject(std::move(name)).AddComponent<platform::VirtualCamera>();
  camera.follow = &group.transform();
  camera.lookAt = &group.transform();
  camera.followOffset = offset;
  camera.offsetInTargetSpace = false;
  camera.priority = priority;
  return camera;
}

void BuildInterface(platform::Scene& scene, const GameContent& content,
                    platform::AudioSource& clickSound) {
  platform::SceneObject& holderNode = scene.CreateObject("UI Manager");
  auto& ui = holderNode.AddComponent<game::UIManager>();
  ui.inGameUI.gameUI = content.data.gameUI;
  ui.clickSound = &clickSound;
  InterfaceBuilder builder;
  builder.Register<game::SoundManager>();
  builder.Register<game::ControlsMenu>();
  for (std::string_view path : kHiddenAtStart) builder.StartHidden(std::string(path));
  builder.Build(holderNode, ui);
  ApplyInterfaceLayout(holderNode, content.folder, scene.runtime().log());
  // The sounds of the race screens.
  platform::Runtime& runtime = scene.runtime();
  if (platform::AudioSource* beep = ui.inGameUI.gameUI.countDownSound.Get()) {
    beep->clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::CountdownBeep);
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

  platform::SceneObject& controllerNode = scene.CreateObject("Game Manager");
  auto& gm = controllerNode.AddComponent<game::GameManager>();
  controllerNode.AddComponent<game::EventsManager>();
  controllerNode.AddComponent<game::RaceTelemetry>().gameManager = &gm;
  auto& captions = controllerNode.AddComponent<game::SoundCaptions>();
  captions.gameManager = &gm;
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
  platform::SceneObject& roadPiece = RoadTemplate(runtime, race.roadLength);
  gm.roadTemplates.push_back(&roadPiece);
  platform::SceneObject& road = scene.CreateObject("Road");
  const int ahead = gm.roadType == game::RoadType::SetManually
                        ? static_cast<int>(race.finishFlagDistance / race.roadLength) + 3
                        : kPiecesAhead;
  for (int i = -kPiecesBehind; i <= ahead; ++i) {
    platform::SceneObject& piece =
        runtime.Instantiate(roadPiece, {0, 0, static_cast<float>(i) * race.roadLength},
                            platform::Quat::Identity(), &road);
    gm.lastRoadPart = &piece;
  }
  if (gm.roadType == game::RoadType::SetManually) {
    platform::SceneObject& flag = scene.CreateObject("Finish Flag");
    AddFlagShape(flag);
    flag.transform().SetPosition({0, 0, race.finishFlagDistance});
    gm.finishFlag = &flag;
  } else {
    gm.finishFlag = &FlagTemplate(runtime);
  }

  gm.redLight = &Light(scene, "Red Light", platform::Color::Red(), -1.5f);
  gm.yellowLight = &Light(scene, "Yellow Light", platform::Color::Bytes(255, 200, 0), 0);
  gm.greenLight = &Light(scene, "Green Light", platform::Color::Green(), 1.5f);

  platform::SceneObject& confetti = scene.CreateObject("Victory Particles");
  confetti.transform().SetPosition({0, 3, race.finishFlagDistance});
  confetti.AddComponent<platform::ParticleSystem>();
  confetti.SetActive(false);
  gm.victoryParticles = &confetti;
  auto& confettiSound = scene.CreateObject("Confetti Sound").AddComponent<platform::AudioSource>();
  confettiSound.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::ConfettiPop);
  gm.confettiSound = &confettiSound;

  // Cameras: the main camera follows the live virtual camera; the two race cameras frame the
  // target group, the start-line rig runs its animation from the countdown.
  platform::SceneObject& mainCamera = scene.CreateObject("Main Camera");
  mainCamera.SetTag(std::string(platform::Camera::kMainTag));
  gm.mainCamera = &mainCamera.AddComponent<platform::Camera>();
  auto& group = scene.CreateObject("TargetGroup1").AddComponent<platform::TargetGroup>();
  gm.virtualCamera1 = &RaceCamera(scene, "Virtual Camera 1", group, {0, 3, -9}, 10);
  gm.virtualCamera2 = &RaceCamera(scene, "Virtual Camera 2", group, {0, 6, -18}, 10);
  platform::SceneObject& rig = scene.CreateObject("Start Camera Rig");
  rig.transform().SetPosition({6, 2, -4});
  gm.virtualCamera3 = &rig.AddComponent<platform::Animator>();
  auto& rigCamera = rig.AddComponent<platform::VirtualCamera>();
  rigCamera.lookAt = &group.transform();
  rigCamera.priority = 20;
  rig.SetActive(false);
  // The finish view: switched on by the player's finish sensor, which points it at the
  // player's car (beside and ahead of it, looking back) and sets the animator's "Main_CA".
  platform::SceneObject& finishRig = scene.CreateObject("Virtual Camera 4");
  finishRig.transform().SetPosition({8, 3, race.finishFlagDistance});
  finishRig.AddComponent<platform::Animator>();
  auto& finishCamera = finishRig.AddComponent<platform::VirtualCamera>();
  finishCamera.lookAt = &group.transform();
  finishCamera.followOffset = {4, 1.5f, 7};
  finishCamera.priority = 30;
  finishRig.SetActive(false);

  auto& click = scene.CreateObject("Click Sound").AddComponent<platform::AudioSource>();
  click.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::ButtonClick);
  BuildInterface(scene, content, click);
  platform::Text& captionLine = AddCaptionLine(scene);
  captions.caption = &captionLine;
  captions.strip = captionLine.object().parent();
}

}  // namespace app
