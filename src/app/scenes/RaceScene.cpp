#include "app/scenes/RaceScene.h"

#include <memory>
#include <string>

#include "app/scenes/RaceSceneCameras.h"
#include "app/scenes/RaceSceneInterface.h"
#include "app/scenes/StripScenery.h"
#include "audio_text/LocaleSelector.h"
#include "audio_text/LocalizationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Services.h"
#include "platform/view/ParticleSystem.h"
#include "race/EventsManager.h"
#include "race/GameManager.h"
#include "race/InputSettings.h"
#include "race/RaceTelemetry.h"
#include "race/SoundCaptions.h"
#include "race/SpawnPoint.h"
#include "vehicle/CameraShakeManager.h"

namespace app {

namespace {

constexpr float kSpawnHeight = 0.5f;
// Pieces laid behind the start line and ahead of it before the race.
constexpr int kPiecesBehind = 2;
constexpr int kPiecesAhead = 1;
constexpr std::string_view kFlagTemplate = "race/Finish Flag";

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

  AddRaceCameras(scene, gm, race.cameras);

  auto& click = scene.CreateObject("Click Sound").AddComponent<platform::AudioSource>();
  click.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::ButtonClick);
  AddRaceInterface(scene, content, click, gm, telemetry, captions);
}

}  // namespace app
