/*
 * Checks the headless backend through its public calls. One test runs a table of addresses through
 * both IsWebAddress and OpenAddress and expects the same verdict from the two, then looks at which
 * addresses the backend kept. The other gives it a frame time and a safe area, reads them back,
 * and expects audio, screenshots and an out-of-range quality level to be turned down.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/WebAddress.h"

namespace {

TEST(HeadlessBackend, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"https://dragrace.example/store", true},
      {"http://dragrace.example/store?id=1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://host/a b", false},           // a space would split a command line
      {"https://host/\"; rm -rf ~", false},  // quotes never reach a shell
      {"https://host/\nsecond", false},
      {"HTTPS://host", true},  // the scheme in any letter case, as the one check has it
      {"", false},
  };
  platform::HeadlessBackend backend(platform::BackendSettings{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(platform::IsWebAddress(c.address), c.opens);
    // Fresh for each case: the reason must be empty exactly when the address opens, so text left
    // from a refused one would spoil the next check.
    std::string why;
    EXPECT_EQ(backend.OpenAddress(c.address, why), c.opens);
    EXPECT_EQ(why.empty(), c.opens);
  }
  EXPECT_EQ(backend.openedAddresses(),
            (std::vector<std::string>{"https://dragrace.example/store",
                                      "http://dragrace.example/store?id=1", "HTTPS://host"}));
}

TEST(HeadlessBackend, FixedFrameTimeScreenAndNoDevices) {
  platform::BackendSettings settings;
  settings.fixedFrameTime = 0.05f;
  settings.safeArea = platform::ScreenRect{10, 20, 1200, 680};
  platform::HeadlessBackend backend(settings);
  EXPECT_EQ(backend.NextFrameTime(), 0.05f);
  EXPECT_EQ(backend.NextFrameTime(), 0.05f);
  EXPECT_EQ(backend.ScreenSize(), (platform::Vec2{1280, 720}));
  EXPECT_EQ(backend.SafeArea(), (platform::ScreenRect{10, 20, 1200, 680}));
  // Without a safe area in the settings, the whole screen counts as safe.
  EXPECT_EQ(platform::HeadlessBackend(platform::BackendSettings{}).SafeArea(),
            (platform::ScreenRect{0, 0, 1280, 720}));
  std::string error;
  EXPECT_EQ(backend.OpenAudio(44100, error), nullptr);
  EXPECT_FALSE(backend.Screenshot("shot.png", error));
  EXPECT_NE(error.find("need a window"), std::string::npos);
  backend.SetQualityLevel(0);
  EXPECT_EQ(backend.qualityLevel(), 0);
  backend.SetQualityLevel(99);  // out of range: unchanged
  EXPECT_EQ(backend.qualityLevel(), 0);
}

}  // namespace
