/*
 * Checks how anchors, pivot, size and position turn into a rectangle, first inside a parent of a
 * given size and then on the screen through nested parents and the canvas scale. The plain layout
 * tests need no scene, while the screen tests use the interface fixture, whose screen starts at
 * 1000 x 500. Coordinates start at the lower left, so y grows upwards. Layout inside a canvas is
 * in canvas units, and the scale factor turns these into pixels.
 */
#include <gtest/gtest.h>

#include "support/UiFixture.h"

namespace uitest {
namespace {

void ExpectRect(Rect got, Rect want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Position first, then size, measured from the parent's lower-left corner.
  Rect want;  // in a 1000 x 500 parent
};

TEST(RectTransformLayout, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  // The size is the span between the anchors plus sizeDelta, and the pivot point sits at the same
  // fraction of that span, moved by anchoredPosition. For "stretch with margins" the width is 1000
  // - 20 = 980 and the pivot lies at x = 500, so the left edge is 500 - 0.5 x 980 = 10. In
  // "margins shift with pivot" the pivot is at the left edge, so the whole 100 comes off the
  // right.
  const LayoutCase cases[] = {
      {"centred fixed size",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, 50},
       {0, 0},
       {450, 225, 100, 50}},
      {"lower-left pivot, moved", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20, 200, 100}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {890, 390, 100, 100}},
      {"pivot off centre at centre anchor",
       {.5f, .5f},
       {.5f, .5f},
       {1, 0},
       {100, 50},
       {0, 0},
       {400, 250, 100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1000, 500}},
      {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {10, 20, 980, 460}},
      {"stretch, margins shift with pivot",
       {0, 0},
       {1, 1},
       {0, 0},
       {-100, 0},
       {0, 0},
       {0, 0, 900, 500}},
      {"horizontal band", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 60}, {0, 10}, {0, 230, 1000, 60}},
      {"stretched part of the parent",
       {.25f, .5f},
       {.75f, 1},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {250, 250, 500, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.sizeDelta = c.sizeDelta;
    r.anchoredPosition = c.anchoredPosition;
    ExpectRect(r.RectInParentOfSize({1000, 500}), c.want);
  }
}

TEST(RectTransformLayout, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform r;
  r.StretchToParent();
  r.pivot = {0.3f, 0.8f};  // corners must not depend on the pivot
  r.SetOffsetMin({10, 20});
  // The maximum offset counts from the parent's upper-right corner, so negative values go inwards:
  // the right edge is 1000 - 30 = 970, and the width 970 - 10 = 960.
  r.SetOffsetMax({-30, -40});
  ExpectRect(r.RectInParentOfSize({1000, 500}), {10, 20, 960, 440});
  EXPECT_FLOAT_EQ(r.offsetMin().x, 10);
  EXPECT_FLOAT_EQ(r.offsetMin().y, 20);
  EXPECT_FLOAT_EQ(r.offsetMax().x, -30);
  EXPECT_FLOAT_EQ(r.offsetMax().y, -40);

  // The upper-right corner must stay at 970, 460 while the lower-left one moves, so the size grows
  // by 10 and 20.
  r.SetOffsetMin({0, 0});
  ExpectRect(r.RectInParentOfSize({1000, 500}), {0, 0, 970, 460});
}

using RectTransformScreen = UiFixture;

TEST_F(RectTransformScreen, NestedElementsLandOnScreenThroughTheirParents) {
  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& panel = MakeElement("panel", canvas, {100, 50, 400, 200});
  SceneObject& child = scene().CreateObject("child", &panel);
  auto& rect = child.AddComponent<RectTransform>();
  rect.StretchToParent();
  // On a stretched element this takes 10 from each side, as the default pivot is in the middle.
  rect.sizeDelta = {-20, -20};
  // Without a rectangle transform an object fills its parent.
  SceneObject& bare = scene().CreateObject("bare", &child);

  ExpectRect(rect.RectInParent(), {10, 10, 380, 180});
  ExpectRect(rect.ScreenRect(), {110, 60, 380, 180});
  ExpectRect(ScreenRectOf(bare), {110, 60, 380, 180});

  // The root canvas follows the screen; stretched children follow it.
  ui.SetScreenSize(2000, 1000);
  // The canvas was made before the resize, so a size remembered from its creation would fail here.
  SceneObject& full = scene().CreateObject("full", &canvas);
  full.AddComponent<RectTransform>().StretchToParent();
  ExpectRect(ScreenRectOf(full), {0, 0, 2000, 1000});
  ExpectRect(ScreenRectOf(canvas), {0, 0, 2000, 1000});
}

TEST_F(RectTransformScreen, CanvasScaleFactorScalesLayoutUnitsToPixels) {
  SceneObject& canvas = MakeCanvas("canvas");
  canvas.GetComponent<Canvas>()->scaleFactor = 2;
  SceneObject& e = MakeElement("e", canvas, {10, 20, 100, 50});
  SceneObject& corner = scene().CreateObject("corner", &canvas);
  auto& r = corner.AddComponent<RectTransform>();
  // Anchored and pivoted at the upper right, so the result depends on the canvas size being
  // divided by the scale factor.
  r.anchorMin = r.anchorMax = r.pivot = {1, 1};
  r.sizeDelta = {50, 50};

  ExpectRect(ScreenRectOf(e), {20, 40, 200, 100});
  ExpectRect(r.RectInParent(), {450, 200, 50, 50});  // canvas units: 500 x 250
  // The canvas-unit rectangle above times 2, position and size alike.
  ExpectRect(ScreenRectOf(corner), {900, 400, 100, 100});
}

TEST_F(RectTransformScreen, AReferenceResolutionScalesALayoutToTheScreen) {
  Canvas& canvas = *MakeCanvas("canvas").GetComponent<Canvas>();
  canvas.scaleFactor = 3;  // not used once a reference size is given
  constexpr auto kMatch = ScreenMatchMode::MatchWidthOrHeight;
  const struct {
    // The two ratios are screen over reference, per axis. A match of 0 takes the width ratio and 1
    // the height ratio; between them the blend is geometric, so ratios 2 and 0.5 at match 0.5 give
    // 1, where a plain average would give 1.25. Expand takes the smaller ratio and Shrink the
    // larger, whatever the match value. A zero reference falls back to scaleFactor, here 3.
    Vec2 reference;
    ScreenMatchMode mode;
    float match;
    float scale;
  } cases[] = {{{2000, 1000}, kMatch, 0, 0.5f},  // screen 1000 x 500: half the width
               {{1000, 1000}, kMatch, 1, 0.5f},  // half the height
               {{1000, 1000}, kMatch, 0, 1},
               {{500, 1000}, kMatch, 0.5f, 1},  // twice the width, half the height
               // The whole reference fits: the smaller ratio, whichever way the screen is.
               {{500, 1000}, ScreenMatchMode::Expand, 0, 0.5f},
               {{4000, 1000}, ScreenMatchMode::Expand, 1, 0.25f},
               {{500, 1000}, ScreenMatchMode::Shrink, 0, 2},
               {{0, 0}, kMatch, 0, 3}};
  for (const auto& c : cases) {
    canvas.referenceResolution = c.reference;
    canvas.screenMatchMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactorFor(ui.screenSize()), c.scale, 1e-5)
        << c.reference.x << "x" << c.reference.y << " match " << c.match;
  }

  canvas.referenceResolution = {2000, 1000};
  canvas.matchWidthOrHeight = 0;
  SceneObject& corner = scene().CreateObject("corner", &canvas.object());
  auto& r = corner.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {1, 1};
  r.sizeDelta = {100, 100};
  // At scale 0.5 the canvas measures 2000 x 1000 units, so the corner starts at 1900, 900 there
  // and lands at 950, 450 in pixels.
  ExpectRect(ScreenRectOf(corner), {950, 450, 50, 50});
}

TEST_F(RectTransformScreen, AnchorsInScreenFractionsFollowASafeArea) {
  // A portrait phone with a notch at the top and a bar at the bottom: the anchors are the
  // safe area in fractions of the screen.
  ui.SetScreenSize(1080, 2400);
  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& panel = scene().CreateObject("panel", &canvas);
  auto& r = panel.AddComponent<RectTransform>();
  r.StretchToParent();
  // The fractions multiply back to pixels: 60 / 2400 of the height puts the lower edge at 60, and
  // 2300 / 2400 puts the upper edge at 2300. The division is inexact in floats, hence the
  // tolerance in the checks.
  r.anchorMin = {0.0f / 1080, 60.0f / 2400};
  r.anchorMax = {1080.0f / 1080, 2300.0f / 2400};

  Rect s = r.ScreenRect();
  EXPECT_NEAR(s.x, 0, 1e-3);
  EXPECT_NEAR(s.y, 60, 1e-3);
  EXPECT_NEAR(s.width, 1080, 1e-3);
  EXPECT_NEAR(s.y + s.height, 2300, 1e-3);

  // A backdrop below that panel still covers the whole screen, notch strip included, and
  // so do taps on it.
  SceneObject& backdrop = scene().CreateObject("backdrop", &panel);
  // Takes the whole screen as its rectangle instead of the parent panel's, which ends at 2300.
  backdrop.AddComponent<RectTransform>().coverScreen = true;
  backdrop.AddComponent<Image>();
  ExpectRect(ScreenRectOf(backdrop), {0, 0, 1080, 2400});
  // This point lies above the panel's upper edge, so the hit test must not be limited to the
  // parent's rectangle.
  EXPECT_NE(ui.Raycast({540, 2390}), nullptr) << "in the notch strip";
}

}  // namespace
}  // namespace uitest
