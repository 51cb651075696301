/*
 * Checks how Services ties settings, notifications, localization, ads and the device to a Runtime.
 * Create builds it from a data folder and a content folder or reports a fault; the runtime then
 * owns it as a module. Running a frame completes localization and hands changed settings to the
 * writer thread, so tests flush before they look at the disk. When a headless backend is added,
 * device, clipboard and address calls are checked on its side.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/services/Services.h"
#include "support/TempFolder.h"

namespace {

using platform::JsonError;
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
  // Create fills fault when it returns null. On success the runtime takes ownership, and the
  // returned reference points into the module it holds.
  Services& Add(platform::ServicesOptions options) {
    JsonError fault;
    auto services = Services::Create(rt, options, fault);
    EXPECT_NE(services, nullptr) << fault.message();
    return rt.AddModule(std::move(services));
  }
  Services& Add(std::filesystem::path dataFolder) { return Add({dataFolder, content.path()}); }
};

TEST_F(ServicesFixture, LocalizationIsReadyAfterTheFirstFrame) {
  Services& services = Add(data / "nested/folder");
  // Both levels of the folder were missing and have been created on the way.
  EXPECT_TRUE(std::filesystem::is_directory(data / "nested/folder"));
  EXPECT_FALSE(services.localization().IsInitialised());
  EXPECT_EQ(services.localization().GetString("New Table", "go"), "Go");  // selected language
  rt.RunFrame(1.0f / 60);
  EXPECT_TRUE(services.localization().IsInitialised());
  EXPECT_EQ(rt.module<Services>(), &services);
}

TEST_F(ServicesFixture, SettingsAndScheduleLiveInTheDataFolder) {
  Services& services = Add(data.path());
  services.settings().SetInt("LocaleKey", 1);
  services.notifications().RegisterNotificationChannel({"channel_id", "n", {}, "d"});
  services.FlushWrites();  // the settings are written once per frame, on the writer's thread
  EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
  EXPECT_TRUE(std::filesystem::exists(data / "notifications.json"));
}

TEST_F(ServicesFixture, TheSettingsAFrameChangesAreWrittenOnceAtItsEnd) {
  Services& services = Add(data.path());
  platform::SettingsStore& settings = services.settings();
  for (int i = 0; i < 9; ++i) settings.SetInt("key" + std::to_string(i), i);
  // Nine changes so far have only reached memory; the frame's end is what hands them to the
  // writer.
  EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));  // nothing yet
  rt.RunFrame(1.0f / 60);
  // The write runs on another thread, so it must be waited for before the file is read.
  services.writer().Flush();
  // A second store reads from disk, so it cannot see values that live only in the first one's
  // memory.
  platform::SettingsStore read = platform::SettingsStore::InFolder(data.path(), nullptr);
  // The default -1 lies outside the stored values 0 to 8, so a lost key would show up.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(read.GetInt("key" + std::to_string(i), -1), i);
  // A frame without changes writes nothing.
  std::filesystem::remove(data / "settings.json");
  rt.RunFrame(1.0f / 60);
  services.writer().Flush();
  // The file was removed before a frame without changes, so its absence shows that nothing was
  // written again.
  EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
}

TEST_F(ServicesFixture, AccountSettingsFileMayBeGivenAndItsValuesStayOutOfTheLog) {
  WriteText(data / "other.json", R"({"ads": {"appKey": "feedfacefeedfacefeedfacefeedface"}})");
  platform::ServicesOptions options(data.path(), content.path());
  options.accountSettingsFile = data / "other.json";
  Services& services = Add(options);
  services.ads().Initialise(services.account().ads.appId, services.account().ads.appKey);
  EXPECT_EQ(services.account().ads.appKey, "feedfacefeedfacefeedfacefeedface");
  EXPECT_TRUE(services.ads().IsInitialised());
  // The search is for a fragment of the key, so a shortened print of it would be found too.
  EXPECT_FALSE(rt.log().Contains("feedface")) << rt.log().Joined();
}

TEST_F(ServicesFixture, MalformedContentOrAnUnusableDataFolderIsAFault) {
  JsonError fault;
  // "ads" holds a list here where an object is expected, and the fault's path names that key.
  WriteText(content / "services.json", R"({"ads": []})");
  EXPECT_EQ(Services::Create(rt, {data.path(), content.path()}, fault), nullptr);
  EXPECT_EQ(fault.path, "ads") << fault.message();
  // Removed so that the next Create gets past this fault and reaches the language files.
  std::filesystem::remove(content / "services.json");

  WriteText(content / "localization/en.json", "{");
  EXPECT_EQ(Services::Create(rt, {data.path(), content.path()}, fault), nullptr);
  EXPECT_TRUE(fault.file.ends_with("en.json")) << fault.message();

  WriteText(data / "file", "x");
  // en.json is still damaged at this point, yet the fault names the data folder, so that folder is
  // checked before the languages are loaded. A plain file in its place cannot serve as a folder.
  EXPECT_EQ(Services::Create(rt, {data / "file", content.path()}, fault), nullptr);
  EXPECT_EQ(fault.file, (data / "file").string());
}

TEST_F(ServicesFixture, WithABackendTheDeviceClipboardAndAddressesPassThroughIt) {
  Services& services = Add(data.path());
  platform::BackendSettings settings;
  settings.width = 1080;
  settings.height = 2400;
  settings.safeArea = platform::ScreenRect{0, 0, 1080, 2300};
  settings.verticalSync = true;
  // The backend joins after Services was created, so the device cannot have picked it up at
  // creation.
  auto& backend = rt.AddModule(std::make_unique<platform::HeadlessBackend>(settings));

  // Connected at first use, before any frame has run (scenes read the screen on creation).
  platform::Device& device = services.device();
  EXPECT_EQ(device.screenWidth(), 1080);
  EXPECT_EQ(device.screenHeight(), 2400);
  EXPECT_EQ(device.safeArea(), (platform::Rect{0, 0, 1080, 2300}));
  ASSERT_EQ(device.qualityLevelNames().size(), static_cast<size_t>(backend.QualityLevelCount()));
  EXPECT_EQ(device.qualityLevel(), backend.qualityLevel());

  // Passing false does not keep the level from reaching the backend, as the check below shows.
  device.SetQualityLevel(0, false);
  // A count of 0 turns the backend's vertical sync off, which the settings above had turned on.
  device.SetVSyncCount(0);
  device.SetSleepTimeout(platform::Device::kNeverSleep);
  EXPECT_EQ(backend.qualityLevel(), 0);
  EXPECT_FALSE(backend.verticalSync());
  EXPECT_FALSE(backend.screenSleep());

  EXPECT_TRUE(services.share().Share("Choose to be fast or last!", "Vellicor\n"));
  // Only the first argument ends up on the clipboard.
  EXPECT_EQ(backend.ClipboardText(), "Choose to be fast or last!");
  EXPECT_TRUE(services.application().OpenURL("https://store.example/app"));
  EXPECT_FALSE(services.application().OpenURL("file:///etc/passwd"));
  // The refused file address never reached the backend; only the accepted one is recorded.
  EXPECT_EQ(backend.openedAddresses(), std::vector<std::string>{"https://store.example/app"});
}

TEST_F(ServicesFixture, SafeAreaOverrideHoldsOverTheBackend) {
  platform::ServicesOptions options(data.path(), content.path());
  options.safeAreaOverride = platform::Rect{0, 60, 1280, 660};
  Services& services = Add(options);
  rt.AddModule(std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
  // The frame runs with the backend present, so the check also covers the point after the device
  // has met the backend's own screen.
  rt.RunFrame(1.0f / 60);
  EXPECT_EQ(services.device().safeArea(), (platform::Rect{0, 60, 1280, 660}));
}

}  // namespace
