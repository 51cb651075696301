#pragma once
// A runtime with the engine services over a fresh data folder, and an empty scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "support/FreshFolder.h"

namespace progress_test {

struct ServicesFixture : ::testing::Test {
  std::filesystem::path dir = FreshFolder("data");
  platform::Runtime rt;
  platform::Services* services = nullptr;

  ServicesFixture() {
    rt.log().SetEchoToStderr(false);
    platform::JsonError fault;
    auto s = platform::Services::Create(rt, {dir, dir / "content"}, fault);
    if (!s) {
      ADD_FAILURE() << fault.message();
      return;
    }
    services = &rt.AddModule(std::move(s));
  }
  ~ServicesFixture() override { std::filesystem::remove_all(dir); }

  platform::SettingsStore& settings() { return services->settings(); }
  std::filesystem::path gameDataFile() const { return dir / "GameData.json"; }

  // Build index 0: an empty scene that the test fills.
  platform::Scene& LoadEmptyScene() {
    rt.AddScene("test", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    return rt.activeScene();
  }
};

}  // namespace progress_test
