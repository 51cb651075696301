#include "app/scenes/BuildList.h"

#include <string>

#include "app/scenes/MenuScene.h"
#include "app/scenes/RaceScene.h"
#include "app/scenes/SplashHandover.h"
#include "platform/core/Scene.h"
#include "vehicle/GameModes.h"

namespace app {

namespace {

void AssembleSplash(platform::Scene& scene) {
  scene.CreateObject("Splash").AddComponent<SplashHandover>().nextScene = kMenuScene;
}

}  // namespace

void RegisterScenes(platform::Runtime& runtime, std::shared_ptr<const GameContent> content) {
  runtime.AddScene(std::string(kBuildList[0]), AssembleSplash);
  runtime.AddScene(std::string(kBuildList[1]),
                   [content](platform::Scene& scene) { AssembleMenuScene(scene, *content); });
  for (int i = kFirstRaceScene; i < static_cast<int>(kBuildList.size()); ++i) {
    runtime.AddScene(std::string(kBuildList[static_cast<size_t>(i)]),
                     [content](platform::Scene& scene) { AssembleRaceScene(scene, *content); });
  }
}

int RaceSceneOf(int mode) {
  if (mode < game::GameModes::MANUAL || mode > game::GameModes::AUTOMATIC) return -1;
  return kFirstRaceScene + (mode - game::GameModes::MANUAL);
}

bool EnterRace(platform::Runtime& runtime, int mode) {
  int scene = RaceSceneOf(mode);
  if (scene < 0) return false;
  game::GameModes::setMode(mode);
  return runtime.LoadScene(scene);
}

}  // namespace app
