#include "app/scenes/BuildList.h"

#include <string>

#include "app/scenes/SplashHandover.h"
#include "platform/core/Scene.h"

namespace app {

namespace {

void AssembleSplash(platform::Scene& scene) {
  scene.CreateObject("Splash").AddComponent<SplashHandover>().nextScene = kMenuScene;
}

// The menu and the races are assembled by their own assemblers as the scene controllers
// arrive; until then they are empty scenes.
void AssembleEmpty(platform::Scene&) {}

}  // namespace

void RegisterScenes(platform::Runtime& runtime, std::shared_ptr<const GameContent> content) {
  (void)content;
  runtime.AddScene(std::string(kBuildList[0]), AssembleSplash);
  runtime.AddScene(std::string(kBuildList[1]), AssembleEmpty);
  for (int i = kFirstRaceScene; i < static_cast<int>(kBuildList.size()); ++i)
    runtime.AddScene(std::string(kBuildList[static_cast<size_t>(i)]), AssembleEmpty);
}

}  // namespace app
