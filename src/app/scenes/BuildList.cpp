#include "app/scenes/BuildList.h"

#include <charconv>
#include <string>
#include <string_view>

#include "app/scenes/MenuScene.h"
#include "app/scenes/RaceScene.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/LoadingBar.h"
#include "services/RemoteConfig.h"
#include "services/SdkController.h"
#include "services/SplashInterstitial.h"
#include "vehicle/GameModes.h"

namespace app {

namespace {

// The game version as the configuration record holds it: major and minor, "0.1.0" -> 0.1.
float ConfigGameVersion(std::string_view version) {
  const size_t minorEnd = version.find('.', version.find('.') + 1);
  const std::string_view majorMinor = version.substr(0, minorEnd);
  float value = 0;
  std::from_chars(majorMinor.data(), majorMinor.data() + majorMinor.size(), value);
  return value;
}

// The splash: the advertisement controller (it outlives the scene and initialises the
// advertisement and social services once per run), the configuration record that writes the
// game version to the log, an empty loading bar near the bottom of the screen, and the
// advertisement component that moves on to the menu as soon as it is created.
void AssembleSplash(platform::Scene& scene) {
  scene.CreateObject("Sdk Controller").AddComponent<game::SdkController>();
  scene.CreateObject("Remote Config").AddComponent<game::RemoteConfig>().allConfigData.gameVersion =
      ConfigGameVersion(DRAGRACE_VERSION);
  platform::SceneObject& canvas = scene.CreateObject("Splash Canvas");
  canvas.AddComponent<platform::Canvas>();
  platform::SceneObject& barNode = scene.CreateObject("Loading Bar", &canvas);
  auto& rect = barNode.AddComponent<platform::RectTransform>();
  rect.anchorMin = {0.2f, 0.1f};
  rect.anchorMax = {0.8f, 0.1f};
  rect.sizeDelta = {0, 24};
  auto& image = barNode.AddComponent<platform::Image>();
  image.type = platform::ImageType::Filled;
  image.fillMethod = platform::FillMethod::Horizontal;
  auto& bar = barNode.AddComponent<game::LoadingBar>();
  scene.CreateObject("Splash Interstitial").AddComponent<game::SplashInterstitial>().loadingBar =
      &bar;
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
