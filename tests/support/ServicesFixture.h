#pragma once
// A runtime with the engine services over temporary data and content folders, and an empty
// scene to put components in.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "support/TempFolder.h"

namespace game::testing {

struct ServicesRig {
  services_test::TempFolder data;
  services_test::TempFolder content;
  platform::Runtime rt;
  platform::Services* services = nullptr;

  ServicesRig() {
    rt.log().SetEchoToStderr(false);
    services_test::WriteText(content / "localization/locales.json", R"(["en"])");
    services_test::WriteText(content / "localization/en.json", R"({"tables": {}})");
    rt.AddScene("scene", [](platform::Scene&) {});
  }
  // Starts the services (screen size and safe-area override as given) and loads the scene.
  void Start(int width = 1280, int height = 720, std::optional<platform::Rect> safeArea = {}) {
    platform::ServicesOptions options(data.path(), content.path());
    options.screenWidth = width;
    options.screenHeight = height;
    options.safeAreaOverride = safeArea;
    platform::JsonError fault;
    auto created = platform::Services::Create(rt, options, fault);
    ASSERT_NE(created, nullptr) << fault.message();
    services = &rt.AddModule(std::move(created));
    rt.LoadSceneNow(0);
  }
  platform::SceneObject& Object(const char* name) { return rt.activeScene().CreateObject(name); }
};

struct ServicesFixture : ::testing::Test, ServicesRig {};

}  // namespace game::testing
