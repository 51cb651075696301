/*
 * Drives Device through its setters and checks both the value read back and the notices its
 * listeners hear. The fixture records safe-area notices from construction on, so a test can
 * compare the whole sequence, including calls that must stay silent. The last test leaves Device
 * and checks that Application accepts or refuses addresses and passes a quit on to the Runtime.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/services/Application.h"
#include "platform/services/Device.h"
#include "platform/services/UrlOpener.h"

namespace {

using platform::Device;
using platform::DeviceOrientation;
using platform::Rect;

struct DeviceFixture : ::testing::Test {
  // The last argument is the starting quality level, an index into the three names, so 2 selects
  // "High".
  Device device{1080, 2400, {"Low", "Medium", "High"}, 2};
  std::vector<Rect> safeAreas;
  DeviceFixture() {
    device.safeAreaChanged().AddListener([this](Rect r) { safeAreas.push_back(r); });
  }
};

TEST_F(DeviceFixture, SafeAreaIsTheWholeScreenUnlessReportedOrOverridden) {
  EXPECT_FALSE(device.isMobilePlatform());
  EXPECT_EQ(device.safeArea(), (Rect{0, 0, 1080, 2400}));
  device.SetScreenSize(2400, 1080);
  EXPECT_EQ(device.safeArea(), (Rect{0, 0, 2400, 1080}));

  // Three sources are ranked here: the override wins over the reported area, and the reported area
  // wins over the whole screen.
  device.SetReportedSafeArea(Rect{80, 0, 2240, 1080});
  device.SetSafeAreaOverride(Rect{0, 0, 2400, 1000});
  EXPECT_EQ(device.safeArea(), (Rect{0, 0, 2400, 1000}));
  device.SetScreenSize(1200, 540);  // the override holds whatever the window does
  device.SetSafeAreaOverride(std::nullopt);
  EXPECT_EQ(device.safeArea(), (Rect{80, 0, 2240, 1080}));
  device.SetReportedSafeArea(std::nullopt);
  EXPECT_EQ(device.safeArea(), (Rect{0, 0, 1200, 540}));

  // Six calls follow one another but only five notices come: resizing to 1200 x 540 under the
  // override leaves the safe area as it was, so nothing is sent.
  EXPECT_EQ(safeAreas, (std::vector<Rect>{{0, 0, 2400, 1080},
                                          {80, 0, 2240, 1080},
                                          {0, 0, 2400, 1000},
                                          {80, 0, 2240, 1080},
                                          {0, 0, 1200, 540}}));
}

TEST_F(DeviceFixture, ChangeNoticesForScreenSizeAndOrientation) {
  std::vector<std::pair<int, int>> sizes;
  std::vector<DeviceOrientation> turns;
  device.screenSizeChanged().AddListener([&](int w, int h) { sizes.emplace_back(w, h); });
  device.orientationChanged().AddListener([&](DeviceOrientation o) { turns.push_back(o); });
  device.SetScreenSize(1080, 2400);  // unchanged: no notice
  device.SetScreenSize(800, 600);
  device.SetOrientation(DeviceOrientation::LandscapeLeft);
  // Setting the same orientation again adds no second entry to turns.
  device.SetOrientation(DeviceOrientation::LandscapeLeft);
  device.SetOrientation(DeviceOrientation::Portrait);
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{800, 600}}));
  EXPECT_EQ(turns, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft,
                                                   DeviceOrientation::Portrait}));
}

TEST_F(DeviceFixture, QualityLevelIsClampedAndEveryChoiceIsApplied) {
  std::vector<std::pair<int, bool>> applied;
  std::vector<int> vsyncs;
  device.qualityLevelChanged().AddListener([&](int l, bool e) { applied.emplace_back(l, e); });
  device.vSyncCountChanged().AddListener([&](int v) { vsyncs.push_back(v); });
  EXPECT_EQ(device.qualityLevel(), 2);
  device.SetQualityLevel(0, false);
  device.SetQualityLevel(0);
  // With three levels the valid range is 0 to 2, so 7 becomes 2 and -3 becomes 0.
  device.SetQualityLevel(7);
  device.SetQualityLevel(-3);
  // Unlike size and orientation, a repeated level is still announced: 0 appears twice, first with
  // false and then with the default true.
  EXPECT_EQ(applied,
            (std::vector<std::pair<int, bool>>{{0, false}, {0, true}, {2, true}, {0, true}}));
  EXPECT_EQ(device.qualityLevelNames().size(), 3u);
  device.SetVSyncCount(0);
  device.SetVSyncCount(0);
  EXPECT_EQ(device.vSyncCount(), 0);
  // Only the first of the two equal calls is announced.
  EXPECT_EQ(vsyncs, std::vector<int>{0});
}

TEST(ApplicationTest, QuitIsForwardedToTheRuntimeAndAddressesAreChecked) {
  platform::Runtime rt;
  rt.log().SetEchoToStderr(false);
  platform::UrlOpener urls(rt.log(), platform::UrlOpener::Mode::RecordOnly);
  platform::Application app(rt, urls);
  EXPECT_FALSE(app.OpenURL("mailto:someone"));
  EXPECT_TRUE(app.OpenURL("https://store.example/app"));
  // Read before Quit, so the later true can only come from that call.
  EXPECT_FALSE(rt.quitRequested());
  app.Quit();
  EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
