// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/backend/desktop/InterfaceGeometry.h"

using namespace platform;

namespace {

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

TEST(InterfaceGeometry, WindowPointsBecomeBottomLeftPixels) {
  ExpectNear(WindowToScreen({0, 0}, {800, 600}, {800, 600}), {0, 600}, "top left");
  ExpectNear(WindowToScreen({800, 600}, {800, 600}, {800, 600}), {800, 0}, "bottom right");
  ExpectNear(WindowToScreen({100, 150}, {800, 600}, {800, 600}), {100, 450}, "inside");
  // A high-density screen: twice the pixels of the points.
  ExpectNear(WindowToScreen({100, 150}, {800, 600}, {1600, 1200}), {200, 900}, "doubled");
}

TEST(InterfaceGeometry, ElementsTurnAndScaleAboutTheirPivot) {
  const Rect needle{100, 100, 10, 80};
  // Unturned: the corners are the rectangle's.
  auto c = ElementCorners(needle, {0.5f, 0}, 0, {1, 1});
  ExpectNear(c[0], {100, 100}, "bottom left");
  ExpectNear(c[2], {110, 180}, "top right");
  // A quarter turn counter-clockwise about the bottom middle lays the needle to the left.
  c = ElementCorners(needle, {0.5f, 0}, 90, {1, 1});
  ExpectNear(c[0], {105, 95}, "turned bottom left");
  ExpectNear(c[3], {25, 95}, "turned top left");
  ExpectNear(c[2], {25, 105}, "turned top right");
  // A negative angle turns it clockwise, to the right.
  c = ElementCorners(needle, {0.5f, 0}, -90, {1, 1});
  EXPECT_NEAR(c[3].x, 185, 1e-3);
  // Scale about the centre.
  c = ElementCorners({0, 0, 100, 50}, {0.5f, 0.5f}, 0, {0.5f, 2});
  ExpectNear(c[0], {25, -25}, "scaled bottom left");
  ExpectNear(c[2], {75, 75}, "scaled top right");
}

// The area and centre of the filled part, in fractions of the rectangle.
struct FillMeasure {
  float area = 0;
  Vec2 centre;
};

FillMeasure MeasureFill(const FillTriangles& t) {
  FillMeasure m;
  float cx = 0, cy = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec2 a = t[i], b = t[i + 1], c = t[i + 2];
    const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    m.area += area;
    cx += area * (a.x + b.x + c.x) / 3;
    cy += area * (a.y + b.y + c.y) / 3;
  }
  if (m.area > 0) m.centre = {cx / m.area, cy / m.area};
  return m;
}

TEST(InterfaceGeometry, FilledImagesShowTheirAmountFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 centre;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
      {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
      {FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.25f}},
      {FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.875f}},
      // Half a turn about the centre from the bottom: clockwise (on screen) covers the left.
      {FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
      {FillMethod::Radial360, 0, false, 0.5f, 0.5f, {0.75f, 0.5f}},
      // A quarter turn from the top, clockwise: the top right quarter.
      {FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.75f, 0.75f}},
      {FillMethod::Radial360, 1, false, 1.0f, 1.0f, {0.5f, 0.5f}},
      // About the bottom left corner: half of the sweep is half the square, on the diagonal.
      {FillMethod::Radial90, 0, true, 0.5f, 0.5f, {1.0f / 3, 2.0f / 3}},
      {FillMethod::Radial90, 0, false, 0.5f, 0.5f, {2.0f / 3, 1.0f / 3}},
      // About the bottom middle, clockwise from the left edge.
      {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
      {FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {0, 0}},
      {FillMethod::Radial360, 0, true, 1.5f, 1.0f, {0.5f, 0.5f}},  // clamped
      {FillMethod::Vertical, 0, true, NAN, 0.0f, {0, 0}},
  };
  FillTriangles t;
  for (const Case& c : cases) {
    FillShape(c.method, c.origin, c.clockwise, c.amount, t);
    const FillMeasure m = MeasureFill(t);
    SCOPED_TRACE(testing::Message()
                 << "method " << static_cast<int>(c.method) << " origin " << c.origin
                 << " clockwise " << c.clockwise << " amount " << c.amount);
    EXPECT_NEAR(m.area, c.area, 1e-3);
    if (c.area > 0) ExpectNear(m.centre, c.centre, "centre");
    for (Vec2 p : t) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, 1);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, 1);
    }
  }
}

TEST(InterfaceGeometry, RoundedRectanglesCutOnlyTheirCorners) {
  struct Case {
    Rect rect;
    float radius;
    float cut;  // the area the corners lose
  };
  const float pi = std::numbers::pi_v<float>;
  const Case cases[] = {
      {{10, 20, 200, 60}, 12, (4 - pi) * 144},
      {{0, 0, 100, 40}, 0, 0},
      {{0, 0, 100, 40}, 50, (4 - pi) * 400},  // held to half the height: round ends
  };
  FillTriangles t;
  for (const Case& c : cases) {
    RoundedRectangle(c.rect, c.radius, t);
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vec2 a = t[i], b = t[i + 1], d = t[i + 2];
      area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    const float full = c.rect.width * c.rect.height;
    EXPECT_NEAR(area, full - c.cut, 0.01f * full) << c.radius;
    for (Vec2 p : t) {
      EXPECT_GE(p.x, c.rect.x - 1e-3f);
      EXPECT_LE(p.x, c.rect.x + c.rect.width + 1e-3f);
      EXPECT_GE(p.y, c.rect.y - 1e-3f);
      EXPECT_LE(p.y, c.rect.y + c.rect.height + 1e-3f);
    }
  }
  RoundedRectangle({0, 0, 0, 10}, 5, t);
  EXPECT_TRUE(t.empty());
}

// Discs and rounded rectangles are cut into pieces that each stay within a few blocks, not
// slivers that cross the shape: a software renderer shades every 4 x 4 block a triangle
// reaches, once per triangle, so the blocks the triangles reach together stay near the
// blocks of the shape's box (a fan of slivers from a disc's middle, or bands running across
// a rounded rectangle's width, reach many times more).
TEST(InterfaceGeometry, RoundShapesAreFilledInFewBlocks) {
  constexpr float kBlock = 4;
  // A block counts when one of 8 x 8 points spread over it lies in the triangle.
  auto reached = [](Vec2 a, Vec2 b, Vec2 c) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) {
      return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    int blocks = 0;
    for (float by = std::floor(std::min({a.y, b.y, c.y}) / kBlock) * kBlock;
         by <= std::max({a.y, b.y, c.y}); by += kBlock)
      for (float bx = std::floor(std::min({a.x, b.x, c.x}) / kBlock) * kBlock;
           bx <= std::max({a.x, b.x, c.x}); bx += kBlock) {
        bool hit = false;
        for (int i = 0; i < 64 && !hit; ++i) {
          const Vec2 p{bx + (static_cast<float>(i % 8) + 0.5f) * kBlock / 8,
                       by + (static_cast<float>(i / 8) + 0.5f) * kBlock / 8};
          const float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
          hit = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        }
        blocks += hit ? 1 : 0;
      }
    return blocks;
  };
  auto blocksOf = [&](const FillTriangles& t) {
    int sum = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) sum += reached(t[i], t[i + 1], t[i + 2]);
    return sum;
  };
  auto boxBlocks = [](const Rect& r) {
    const float across = std::floor((r.x + r.width) / kBlock) - std::floor(r.x / kBlock) + 1;
    const float up = std::floor((r.y + r.height) / kBlock) - std::floor(r.y / kBlock) + 1;
    return static_cast<int>(across * up);
  };
  const float pi = std::numbers::pi_v<float>;
  FillTriangles t;
  DialSector({400, 300}, 0, 130, 0, 360, t);
  const FillMeasure disc = MeasureFill(t);
  EXPECT_NEAR(disc.area, pi * 130 * 130, 0.01f * pi * 130 * 130);
  ExpectNear(disc.centre, {400, 300}, "disc centre");
  EXPECT_LT(blocksOf(t), 2 * boxBlocks({270, 170, 260, 260}));
  const Rect button{10.3f, 20.7f, 128, 44};
  for (float radius : {12.0f, 20.0f}) {  // 20: held to half the height, round ends
    RoundedRectangle(button, radius, t);
    EXPECT_LT(blocksOf(t), 2 * boxBlocks(button)) << radius;
  }
}

// Symbols stay inside the middle square of a wide rectangle and cover a fair part of it;
// the frame outlines the whole rectangle and leaves its inside empty.
TEST(InterfaceGeometry, SymbolsKeepToTheirRectangle) {
  const Rect r{100, 50, 200, 80};  // middle square: x 160..240
  FillTriangles t;
  for (SpriteShape shape :
       {SpriteShape::Padlock, SpriteShape::Tick, SpriteShape::Disc, SpriteShape::Triangle}) {
    SpriteShapeTriangles(shape, r, 3, t);
    const FillMeasure m = MeasureFill(t);
    EXPECT_GT(m.area, 0.1f * 80 * 80) << static_cast<int>(shape);
    EXPECT_LT(m.area, 0.8f * 80 * 80) << static_cast<int>(shape);
    for (Vec2 p : t) {
      EXPECT_GE(p.x, 160 - 1e-3f);
      EXPECT_LE(p.x, 240 + 1e-3f);
      EXPECT_GE(p.y, 50 - 1e-3f);
      EXPECT_LE(p.y, 130 + 1e-3f);
    }
  }
  SpriteShapeTriangles(SpriteShape::Frame, r, 3, t);
  const FillMeasure frame = MeasureFill(t);
  EXPECT_NEAR(frame.area, 2 * (200 + 80) * 3, 0.1f * 2 * (200 + 80) * 3);
  EXPECT_NEAR(frame.centre.x, 200, 1);
  SpriteShapeTriangles(SpriteShape::Rectangle, r, 3, t);
  EXPECT_NEAR(MeasureFill(t).area, 200 * 80, 1);
}

TEST(InterfaceGeometry, DisabledControlsLoseTheirColourAndFade) {
  const Color orange = Color::Bytes(255, 138, 31);
  const Color off = DisabledLook(orange);
  EXPECT_LT(off.r - off.b, (orange.r - orange.b) / 2) << "drained towards grey";
  EXPECT_LT(off.a, 0.6f);
  const Color white = DisabledLook(Color::White());
  EXPECT_NEAR(white.r, 1, 1e-4) << "grey stays grey";
  EXPECT_LT(white.a, 0.6f);
}

TEST(InterfaceGeometry, TextBlocksSitByTheirAlignment) {
  const Rect r{10, 20, 200, 100};
  const Vec2 block{50, 30};
  struct Case {
    TextAnchor anchor;
    Vec2 origin;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {10, 120}},   {TextAnchor::UpperCenter, {85, 120}},
      {TextAnchor::UpperRight, {160, 120}}, {TextAnchor::MiddleLeft, {10, 85}},
      {TextAnchor::MiddleCenter, {85, 85}}, {TextAnchor::LowerRight, {160, 50}},
      {TextAnchor::LowerCenter, {85, 50}},
  };
  for (const Case& c : cases) ExpectNear(TextBlockOrigin(r, block, c.anchor), c.origin, "origin");
  EXPECT_FLOAT_EQ(TextLineOffset(80, 40, TextAnchor::UpperLeft), 0);
  EXPECT_FLOAT_EQ(TextLineOffset(80, 40, TextAnchor::MiddleCenter), 20);
  EXPECT_FLOAT_EQ(TextLineOffset(80, 40, TextAnchor::LowerRight), 40);
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
