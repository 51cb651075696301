// Interface rectangles fitted to the screen's safe area.
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "support/ServicesFixture.h"
#include "ui/SafeAreaAdjust.h"

namespace game::testing {
namespace {

using platform::Rect;
using platform::Vec2;

// Works without being a test fixture itself, so a test can build several rigs one after another.
struct PanelRig : ServicesRig {
  platform::RectTransform* rect = nullptr;
  SafeAreaAdjust* fit = nullptr;

  // Lays the panel out with an offset anchor, a size, a corner pivot, double scale and a 30 degree
  // turn, so that each value the tests expect has to come from the fitting. The node stays
  // inactive until the edges are set, and one frame is run after it goes active.
  void Panel(bool top, bool bottom, bool left, bool right) {
    auto& node = Object("panel");
    node.SetActive(false);
    rect = &node.AddComponent<platform::RectTransform>();
    rect->anchorMin = {0.2f, 0.3f};
    rect->sizeDelta = {40, 50};
    rect->pivot = {0, 1};
    node.transform().SetLocalScale({2, 2, 2});
    node.transform().SetLocalEulerAngles({0, 0, 30});
    fit = &node.AddComponent<SafeAreaAdjust>();
    fit->SetEdges(top, bottom, left, right);
    node.SetActive(true);
    rt.RunFrame(0.02f);
  }
};

TEST(SafeArea, AnchorsFollowTheFlaggedEdgesOfTheSafeArea) {
  struct Case {
    const char* what;
    int w, h;
    Rect area;
    bool top, bottom, left, right;
    Vec2 anchorMin, anchorMax;
  };
  // An anchor is an edge of the safe area divided by the screen size, and the rectangle is x, y,
  // width, height. In the landscape case the right edge is 100 + 2180 = 2280, so anchorMax.x is
  // 2280 / 2400. With only the bottom flagged, the area ends at 60 + 2280 = 2340, yet anchorMax.y
  // stays 1 because the top flag is off.
  const Case cases[] = {
      {"whole screen", 1080, 2400, {0, 0, 1080, 2400}, true, true, true, true, {0, 0}, {1, 1}},
      {"notch at the top",
       1080,
       2400,
       {0, 0, 1080, 2300},
       true,
       true,
       true,
       true,
       {0, 0},
       {1, 2300.0f / 2400.0f}},
      {"only bottom, inset 60",
       1080,
       2400,
       {0, 60, 1080, 2280},
       false,
       true,
       false,
       false,
       {0, 60.0f / 2400.0f},
       {1, 1}},
      {"landscape cut-outs left and right",
       2400,
       1080,
       {100, 0, 2180, 1080},
       true,
       true,
       true,
       true,
       {100.0f / 2400.0f, 0},
       {2280.0f / 2400.0f, 1}},
      {"flags off keep the parent's edges",
       2400,
       1080,
       {100, 40, 2180, 1000},
       false,
       false,
       false,
       false,
       {0, 0},
       {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh runtime per case: the screen is set when the services start.
    PanelRig fresh;
    fresh.Start(c.w, c.h, c.area);
    fresh.Panel(c.top, c.bottom, c.left, c.right);
    EXPECT_EQ(fresh.rect->anchorMin, c.anchorMin);
    EXPECT_EQ(fresh.rect->anchorMax, c.anchorMax);
    EXPECT_EQ(fresh.rect->sizeDelta, (Vec2{0, 0}));
    EXPECT_EQ(fresh.rect->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(fresh.rect->transform().localScale(), platform::Vec3::One());
    EXPECT_EQ(fresh.rect->transform().localRotation(), platform::Quat::Identity());
    EXPECT_EQ(fresh.fit->tracker().target.Get(), fresh.rect);
  }
}

// Joins the rig to a gtest fixture for tests that change one running screen instead of starting a
// new one.
struct SafeAreaChanges : ::testing::Test, PanelRig {};

// An anchorMax of 0.5 written by hand serves as a marker: a new fit replaces it with 2300 / 2400,
// while a frame without a fit leaves it in place.
TEST_F(SafeAreaChanges, ReappliedWhenTheSafeAreaOrTheOrientationChanges) {
  Start(1080, 2400);
  Panel(true, true, true, true);
  platform::Device& device = services->device();
  EXPECT_EQ(rect->anchorMax, (Vec2{1, 1}));

  device.SetSafeAreaOverride(Rect{0, 0, 1080, 2300});
  rt.RunFrame(0.02f);
  EXPECT_EQ(rect->anchorMax.y, 2300.0f / 2400.0f);

  // Turned with equal numbers: applied again all the same.
  rect->anchorMax = {0.5f, 0.5f};
  device.SetOrientation(platform::DeviceOrientation::LandscapeLeft);
  rt.RunFrame(0.02f);
  EXPECT_EQ(rect->anchorMax.y, 2300.0f / 2400.0f);

  // Nothing changed: the rectangle is left as it is.
  rect->anchorMax = {0.5f, 0.5f};
  rt.RunFrame(0.02f);
  EXPECT_EQ(rect->anchorMax, (Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace game::testing
