#include "app/scenes/RaceSceneStrip.h"

#include <string>

#include "app/scenes/StripScenery.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/ParticleSystem.h"
#include "race/GameManager.h"

namespace app {

namespace {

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

void AddRaceStrip(platform::Scene& scene, game::GameManager& gm, const RaceSettings& race) {
  platform::Runtime& runtime = scene.runtime();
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
}

}  // namespace app
