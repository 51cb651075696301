#pragma once
// A race scene assembled from a small content folder of tests/fixtures, in a runtime with the
// engine modules a race uses, driven frame by frame at the headless frame time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/content/GameContent.h"
#include "app/scenes/GameAssetsSetup.h"
#include "app/scenes/RaceScene.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/Services.h"
#include "platform/ui/UiModule.h"
#include "platform/view/ViewModule.h"
#include "progress/GameAssets.h"
#include "race/GameManager.h"
#include "race/RacePlatform.h"
#include "race/SpawnPoint.h"
#include "ui/UIManager.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace game::testing {

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(DRAGRACE_TEST_FIXTURES) / name;
}

class RaceFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kMenuScene = 1;

  std::unique_ptr<platform::Runtime> rt;
  std::shared_ptr<const app::GameContent> content;
  platform::UiModule* uiModule = nullptr;
  platform::AudioModule* audio = nullptr;
  std::filesystem::path dataDir;

  // Loads the content folder and enters "Level <mode>" with the given car of the car list.
  void Enter(const std::string& fixture, int mode = GameModes::MANUAL, int32_t selectedCar = 0,
             const std::function<void(app::GameContent&)>& edit = {}) {
    auto loaded = std::make_shared<app::GameContent>(app::LoadGameContent(Fixture(fixture)));
    if (edit) edit(*loaded);
    content = loaded;
    rt = std::make_unique<platform::Runtime>();
    rt->log().SetEchoToStderr(false);
    uiModule = &rt->AddModule(std::make_unique<platform::UiModule>(*rt));
    rt->AddModule(std::make_unique<platform::PhysicsModule>());
    rt->AddModule(std::make_unique<platform::ViewModule>());
    audio = &rt->AddModule(std::make_unique<platform::AudioModule>());
    dataDir = std::filesystem::temp_directory_path() /
              ("dragrace-race-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    platform::JsonError fault;
    auto services = platform::Services::Create(*rt, {dataDir, content->folder}, fault);
    ASSERT_NE(services, nullptr) << fault.fault;
    platform::Services& stored = rt->AddModule(std::move(services));
    // The countdown length, as the menu stores it before a race.
    stored.settings().SetInt(StoredSettings::kStartGameTimer.name, content->data.startGameTimer);
    rt->AddScene("Splash", [](platform::Scene&) {});
    rt->AddScene("Menu", [](platform::Scene&) {});
    for (const char* level : {"Level 1", "Level 2", "Level 3"}) {
      rt->AddScene(level, [c = content](platform::Scene& s) { app::AssembleRaceScene(s, *c); });
    }
    std::vector<std::string> warnings;
    GameAssets& assets = app::RegisterGameAssets(*rt, *content, warnings);
    assets.valuesToSave = GameAssets::ValuesToSave{};
    assets.valuesToSave.selectedCar = selectedCar;
    GameModes::setMode(mode);
    rt->LoadSceneNow(1 + mode);
  }

  GameManager& race() {
    auto* gm = rt->FindComponent<GameManager>(true);
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
  GameAssets& assets() { return *GameAssets::Load(*rt); }
  UIManager& ui() { return *race().UIManager; }
  VehicleController& player() { return *race().playerController; }
  VehicleController& opponent() { return *race().opponentController; }

  // The text of key in the content's language, as the race screens show it.
  std::string L(std::string_view key) { return race_platform::Localized(*rt, key); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->RunFrame(kFrame);
  }
  // Runs frames until done() holds; false after `seconds` of frames without it.
  bool RunUntil(const std::function<bool()>& done, float seconds = 60) {
    const int limit = static_cast<int>(seconds / kFrame) + 1;
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      rt->RunFrame(kFrame);
    }
    return done();
  }
  bool RunUntilCars() {
    return RunUntil([&] { return race().playerController && race().opponentController; });
  }
  bool RunUntilStart() {
    return RunUntil([&] { return race().gameStarted; });
  }
  void TearDown() override {
    rt.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }

  bool RunUntilPlayerFinished(float seconds = 60) {
    return RunUntil([&] { return race().hasPlayerFinished; }, seconds);
  }
};

}  // namespace game::testing
