#include "app/scenes/MenuScene.h"

#include <string>

#include "app/scenes/GarageSet.h"
#include "app/scenes/MenuSceneInterface.h"
#include "app/scenes/SceneMusic.h"
#include "audio_text/LocaleSelector.h"
#include "audio_text/LocalizationManager.h"
#include "menu/MainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Services.h"
#include "platform/view/Camera.h"
#include "services/Info.h"
#include "services/Notification.h"
#include "services/RewardAd.h"
#include "services/Sharing.h"

namespace app {

namespace {

platform::AudioSource& AddClickSound(platform::Scene& scene) {
  platform::Runtime& rt = scene.runtime();
  auto& source = scene.CreateObject("Click Sound").AddComponent<platform::AudioSource>();
  source.clip = &platform::LoadOrSynthesize(rt, platform::SynthesizedClip::ButtonClick);
  // Clicks are heard in menus shown while the listener is paused.
  source.ignoreListenerPause = true;
  return source;
}

platform::Transform& AddCamera(platform::Scene& scene, std::string name, platform::Vec3 position,
                               bool main) {
  platform::SceneObject& node = scene.CreateObject(std::move(name));
  node.AddComponent<platform::Camera>();
  if (main) node.SetTag(std::string(platform::Camera::kMainTag));
  node.transform().SetPosition(position);
  node.transform().LookAt({0, 0.5f, 0});
  return node.transform();
}

}  // namespace

void AssembleMenuScene(platform::Scene& scene, const GameContent& content) {
  platform::Runtime& rt = scene.runtime();
  const GameData& data = content.data;

  platform::AudioSource& click = AddClickSound(scene);
  AddMenuScreens(scene, click);

  if (!game::LocalizationManager::Instance())
    scene.CreateObject("Localization Manager").AddComponent<game::LocalizationManager>();
  if (!game::RewardAd::Instance) scene.CreateObject("Reward Ad").AddComponent<game::RewardAd>();

  // The car stands on the garage floor below its spawn point.
  platform::SceneObject& floor = scene.CreateObject("Garage Floor");
  auto& floorBox = floor.AddComponent<platform::BoxCollider>();
  floorBox.size = {20, 1, 20};
  floorBox.center = {0, -0.5f, 0};
  platform::SceneObject& spawn = scene.CreateObject("Car Spawn Point");
  // Just over the floor: the car stands on it whether or not the downward ray finds it.
  spawn.transform().SetPosition({0, 0.02f, 0});
  // Turned towards the cameras, so the garage shows the car from its front quarter.
  spawn.transform().SetRotation(platform::Quat::Euler(0, 210, 0));

  // The studio round the car, its lights and the camera the player turns by dragging; the
  // menu keeps the camera's rig at its pose.
  const GarageCameras garage = BuildGarage(scene, {0, 0.55f, 0}, {0, 2.0f, -7.4f});
  platform::Transform& mainCamera = *garage.rig;
  platform::Transform& shopCamera = AddCamera(scene, "Cars Shop Camera", {4, 1.6f, -4}, false);
  platform::Transform& upgradesCamera =
      AddCamera(scene, "Cars Upgrades Camera", {-4, 1.6f, -4}, false);
  game::Info& info = AddHintOverlay(scene);

  auto& menu = scene.CreateObject("Main Menu Manager").AddComponent<game::MainMenuManager>();
  // The car and award tables are the data asset's; the upgrade stages stay the content's.
  menu.upgradeParameters = &data.upgradeParameters;
  menu.upgradesType = data.upgradesType;
  menu.randomOpponents = data.randomOpponents;
  menu.startGameTimer = data.startGameTimer;
  menu.findingOpponentsTimer = data.findingOpponentsTimer;
  menu.cameraTransitionSpeed = data.menu.cameraTransitionSpeed;
  menu.switchCamerasImmediately = data.menu.switchCamerasImmediately;
  if (auto* services = rt.module<platform::Services>())
    menu.storePageUrl = services->account().storePageUrl;
  menu.carSpawnPoint = &spawn.transform();
  menu.defaultCamera = &mainCamera;
  menu.carsShopCamera = &shopCamera;
  menu.carsUpgradesCamera = &upgradesCamera;
  menu.info = &info;
  menu.clickSound = &click;
  info.menuManager = &menu;

  // The language restored, the daily reminder while away, and sharing from the main page.
  scene.CreateObject("Locale Selector").AddComponent<game::LocaleSelector>();
  scene.CreateObject("Notification").AddComponent<game::Notification>();
  AddShareButton(scene);
  scene.CreateObject("Sharing").AddComponent<game::Sharing>();
  PlaySceneMusic(scene, platform::SynthesizedClip::MenuMusic);
  FinishMenuScreens(scene, content, menu);
}

}  // namespace app
