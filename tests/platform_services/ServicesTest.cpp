/*
 * Builds the Services module over temporary data and content folders and checks that it starts,
 * keeps settings and refuses bad input. The fixture writes a minimal set of localization files,
 * which a test may spoil before calling Create. Create gives either a module, which the runtime
 * then owns, or null with the fault filled in.
 */
#include <gtest/gtest.h>

#include "platform/services/Services.h"
#include "platform_services/TempFolder.h"

namespace {

using platform::ContentFault;
using platform::Runtime;
using platform::Services;
using services_test::TempFolder;
using services_test::WriteText;

struct ServicesFixture : ::testing::Test {
  TempFolder data;
  TempFolder content;
  Runtime rt;

  ServicesFixture() {
    rt.log().SetEchoToStderr(false);
    WriteText(content / "localization/locales.json", R"(["en"])");
    WriteText(content / "localization/en.json", R"({"tables": {"New Table": {"go": "Go"}}})");
    rt.AddScene("A", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
  Services& Add(std::filesystem::path dataFolder) {
    ContentFault fault;
    auto services = Services::Create(rt, {dataFolder, content.path()}, fault);
    EXPECT_NE(services, nullptr) << fault.Message();
    return rt.AddModule(std::move(services));
  }
};

TEST_F(ServicesFixture, LocalizationIsReadyAfterTheFirstFrame) {
  Services& services = Add(data / "nested/folder");
  EXPECT_TRUE(std::filesystem::is_directory(data / "nested/folder"));
  // Before the first frame a lookup gives nullopt, even for a key that exists.
  EXPECT_EQ(services.localization().GetString("New Table", "go"), std::nullopt);
  rt.RunFrame(1.0f / 60);
  EXPECT_EQ(services.localization().GetString("New Table", "go"), "Go");
  EXPECT_EQ(rt.module<Services>(), &services);
}

TEST_F(ServicesFixture, SettingsLiveInTheDataFolder) {
  Services& services = Add(data.path());
  services.settings().SetInt("LocaleKey", 1);
  // The file is there right after SetInt, with no frame run and no separate save.
  EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
}

TEST_F(ServicesFixture, MalformedContentOrAnUnusableDataFolderIsAFault) {
  WriteText(content / "localization/en.json", "{");
  ContentFault fault;
  EXPECT_EQ(Services::Create(rt, {data.path(), content.path()}, fault), nullptr);
  EXPECT_TRUE(fault.file.ends_with("en.json")) << fault.Message();

  WriteText(data / "file", "x");
  // The language file is still malformed, so a fault naming the data path shows that the data
  // folder is checked first.
  EXPECT_EQ(Services::Create(rt, {data / "file", content.path()}, fault), nullptr);
  EXPECT_EQ(fault.file, (data / "file").string());
}

}  // namespace
