/*
 * Assembles a race scene from the content's race settings, filling in the race controller's fields
 * as the parts are created. The controller comes first because the strip, the cameras and the
 * interface are each built by a helper that takes it by reference. The interface comes last, since
 * it also needs the click sound, the telemetry and the sound captions made here.
 */
#include "app/scenes/RaceScene.h"

#include <memory>
#include <string>

#include "app/scenes/RaceSceneCameras.h"
#include "app/scenes/RaceSceneInterface.h"
#include "app/scenes/RaceSceneStrip.h"
#include "app/scenes/StripScenery.h"
#include "audio_text/LocaleSelector.h"
#include "audio_text/LocalizationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/services/Services.h"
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

// The input settings live among the runtime's templates, not in the scene, so they are created
// once and a later race scene finds them by their resource name.
void EnsureInputSettings(platform::Runtime& runtime) {
  if (runtime.LoadTemplate(game::InputSettings::kResourceName) != nullptr) return;
  platform::SceneObject& input = runtime.templates().CreateObject("Input Manager");
  input.AddComponent<game::InputSettings>();
  runtime.AddTemplateResource(std::string(game::InputSettings::kResourceName), input);
}

// Translates the content's road type into the game's own; a value other than SetManually becomes
// AutoGeneration.
game::RoadType RoadTypeOf(RoadType type) {
  return type == RoadType::SetManually ? game::RoadType::SetManually
                                       : game::RoadType::AutoGeneration;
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
  // Only the controller is set here; the caption's text and strip follow in AddRaceInterface, once
  // the screens exist.
  auto& captions = controllerNode.AddComponent<game::SoundCaptions>();
  captions.gameManager = &gm;
  // Each up-shift of the player's car shakes the camera through the scene's manager.
  scene.CreateObject("Camera Shake Manager").AddComponent<game::CameraShakeManager>();
  gm.roadType = RoadTypeOf(race.roadType);
  gm.roadLength = race.roadLength;
  gm.finishFlagDistance = race.finishFlagDistance;
  gm.opponentName = race.opponentName;
  gm._targetEase = race.targetEase;
  // Without a services module the controller keeps its own default for the store page.
  if (auto* services = runtime.module<platform::Services>())
    gm.storePageUrl = services->account().storePageUrl;

  // Both cars start side by side and drive towards +z.
  platform::SceneObject& playerSpawn = scene.CreateObject("Player Spawn Point");
  // The two lanes mirror each other about x = 0, the player on the negative side, so the cars
  // start twice kLaneOffset apart.
  playerSpawn.transform().SetPosition({-kLaneOffset, kSpawnHeight, 0});
  gm.playerSpawnPoint = &playerSpawn.AddComponent<game::SpawnPoint>();
  platform::SceneObject& opponentSpawn = scene.CreateObject("Opponent Spawn Point");
  opponentSpawn.transform().SetPosition({kLaneOffset, kSpawnHeight, 0});
  gm.opponentSpawnPoint = &opponentSpawn.AddComponent<game::SpawnPoint>();

  AddRaceStrip(scene, gm, race);

  AddRaceCameras(scene, gm, race.cameras);

  auto& click = scene.CreateObject("Click Sound").AddComponent<platform::AudioSource>();
  click.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::ButtonClick);
  // Adding the player settings in here gathers the canvases of the objects created so far, another
  // reason for this call to stay at the end.
  AddRaceInterface(scene, content, click, gm, telemetry, captions);
}

}  // namespace app
