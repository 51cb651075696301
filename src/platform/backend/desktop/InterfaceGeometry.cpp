#include "platform/backend/desktop/InterfaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace platform {

Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize) {
  const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
  const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
  return {windowPoint.x * sx, drawableSize.y - windowPoint.y * sy};
}

ElementPose::ElementPose(const Rect& rect, Vec2 pivotFraction, float angleDeg, Vec2 scale_)
    : pivot{rect.x + rect.width * pivotFraction.x, rect.y + rect.height * pivotFraction.y},
      cos(std::cos(angleDeg * kDegToRad)),
      sin(std::sin(angleDeg * kDegToRad)),
      scale(scale_) {}

Vec2 ElementPose::Apply(Vec2 p) const {
  const Vec2 d{(p.x - pivot.x) * scale.x, (p.y - pivot.y) * scale.y};
  return {pivot.x + d.x * cos - d.y * sin, pivot.y + d.x * sin + d.y * cos};
}

std::array<Vec2, 4> ElementCorners(const Rect& rect, Vec2 pivot, float angleDeg, Vec2 scale) {
  const ElementPose pose(rect, pivot, angleDeg, scale);
  return {pose.Apply({rect.x, rect.y}), pose.Apply({rect.x + rect.width, rect.y}),
          pose.Apply({rect.x + rect.width, rect.y + rect.height}),
          pose.Apply({rect.x, rect.y + rect.height})};
}

namespace {

void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, FillTriangles& out) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from centre at angle (degrees, counter-clockwise from +x) leaves the unit square.
Vec2 RayExit(Vec2 centre, float angleDeg) {
  const float dx = std::cos(angleDeg * kDegToRad);
  const float dy = std::sin(angleDeg * kDegToRad);
  float t = INFINITY;
  constexpr float kEps = 1e-6f;
  if (dx > kEps) t = std::min(t, (1 - centre.x) / dx);
  if (dx < -kEps) t = std::min(t, -centre.x / dx);
  if (dy > kEps) t = std::min(t, (1 - centre.y) / dy);
  if (dy < -kEps) t = std::min(t, -centre.y / dy);
  if (!std::isfinite(t)) t = 0;
  return {mathf::Clamp01(centre.x + dx * t), mathf::Clamp01(centre.y + dy * t)};
}

// A fan about centre from angle start through sweep degrees (negative: clockwise). The
// corners of the square inside the sweep are fan points too, so the edge is exact.
void Sweep(Vec2 centre, float start, float sweep, FillTriangles& out) {
  if (std::fabs(sweep) < 1e-4f) return;
  std::vector<float> angles{start};
  const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
  std::vector<float> inside;
  for (Vec2 k : corners) {
    const Vec2 d{k.x - centre.x, k.y - centre.y};
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;  // the centre itself
    float a = std::atan2(d.y, d.x) * kRadToDeg;
    // Measured from start in the sweep's direction, in [0, 360).
    float rel = std::fmod((sweep > 0 ? a - start : start - a) + 720.0f, 360.0f);
    if (rel > 1e-3f && rel < std::fabs(sweep) - 1e-3f) inside.push_back(rel);
  }
  std::sort(inside.begin(), inside.end());
  for (float rel : inside) angles.push_back(sweep > 0 ? start + rel : start - rel);
  angles.push_back(start + sweep);
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    out.insert(out.end(), {centre, RayExit(centre, angles[i]), RayExit(centre, angles[i + 1])});
}

}  // namespace

void FillShape(FillMethod method, int origin, bool clockwise, float amount, FillTriangles& out) {
  out.clear();
  const float a = mathf::Clamp01(std::isnan(amount) ? 0.0f : amount);
  if (a <= 0) return;
  const float turn = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == 1) {
        Quad({1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1}, out);
      } else {
        Quad({0, 0}, {a, 0}, {a, 1}, {0, 1}, out);
      }
      return;
    case FillMethod::Vertical:
      if (origin == 1) {
        Quad({0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1}, out);
      } else {
        Quad({0, 0}, {1, 0}, {1, a}, {0, a}, out);
      }
      return;
    case FillMethod::Radial90: {
      // Corner and the directions of its two edges (counter-clockwise order).
      static constexpr std::array<Vec2, 4> kCorner{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
      static constexpr std::array<float, 4> kFirstEdge{0, 270, 180, 90};
      const auto i = static_cast<size_t>(mathf::Clamp(origin, 0, 3));
      const float start = clockwise ? kFirstEdge[i] + 90 : kFirstEdge[i];
      Sweep(kCorner[i], start, turn * 90 * a, out);
      return;
    }
    case FillMethod::Radial180: {
      static constexpr std::array<Vec2, 4> kEdgeMiddle{Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 1},
                                                       Vec2{1, 0.5f}};
      static constexpr std::array<float, 4> kFirstEdge{0, 270, 180, 90};
      const auto i = static_cast<size_t>(mathf::Clamp(origin, 0, 3));
      const float start = clockwise ? kFirstEdge[i] + 180 : kFirstEdge[i];
      Sweep(kEdgeMiddle[i], start, turn * 180 * a, out);
      return;
    }
    case FillMethod::Radial360: {
      static constexpr std::array<float, 4> kStart{270, 0, 90, 180};
      const auto i = static_cast<size_t>(mathf::Clamp(origin, 0, 3));
      Sweep({0.5f, 0.5f}, kStart[i], turn * 360 * a, out);
      return;
    }
  }
}

namespace {

constexpr int kArcSteps = 8;
using Rim = std::array<Vec2, 4 * (kArcSteps + 1)>;

// The outline of a rounded rectangle, counter-clockwise from the bottom right corner's arc.
Rim RoundedRim(const Rect& r, float radius) {
  const float rad = mathf::Clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  const std::array<Vec2, 4> corners{
      Vec2{r.x + r.width - rad, r.y + rad}, Vec2{r.x + r.width - rad, r.y + r.height - rad},
      Vec2{r.x + rad, r.y + r.height - rad}, Vec2{r.x + rad, r.y + rad}};
  Rim rim{};
  size_t n = 0;
  for (size_t c = 0; c < 4; ++c) {
    const float start = -90.0f + 90.0f * static_cast<float>(c);
    for (int i = 0; i <= kArcSteps; ++i) {
      const float a = (start + 90.0f * static_cast<float>(i) / kArcSteps) * kDegToRad;
      rim[n++] = {corners[c].x + std::cos(a) * rad, corners[c].y + std::sin(a) * rad};
    }
  }
  return rim;
}

// A band of a ring about centre between two radii, from angle a0 to a1 (degrees).
void RingBand(Vec2 centre, float inner, float outer, float a0, float a1, int steps,
              FillTriangles& out) {
  for (int i = 0; i < steps; ++i) {
    const float t0 =
        (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
    const float t1 =
        (a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps)) * kDegToRad;
    const Vec2 i0{centre.x + std::cos(t0) * inner, centre.y + std::sin(t0) * inner};
    const Vec2 o0{centre.x + std::cos(t0) * outer, centre.y + std::sin(t0) * outer};
    const Vec2 i1{centre.x + std::cos(t1) * inner, centre.y + std::sin(t1) * inner};
    const Vec2 o1{centre.x + std::cos(t1) * outer, centre.y + std::sin(t1) * outer};
    Quad(i0, o0, o1, i1, out);
  }
}

// A convex outline filled with triangles that run across it: from the corner `first` the
// fill zigzags to each side in turn, so every triangle spans the shape between two of its
// chords. A software renderer pays for each triangle's edge blocks; a fan of slivers from the
// middle would have every sliver cross the whole shape.
void Zigzag(std::span<const Vec2> outline, size_t first, FillTriangles& out) {
  const size_t n = outline.size();
  if (n < 3) return;
  size_t behind = first, ahead = (first + 1) % n;
  size_t before = first, last = ahead;
  for (size_t j = 2; j < n; ++j) {
    const size_t next = j % 2 == 0 ? (behind = (behind + n - 1) % n) : (ahead = (ahead + 1) % n);
    out.insert(out.end(), {outline[before], outline[last], outline[next]});
    before = last;
    last = next;
  }
}

// A straight stroke of the given width from a to b.
void Stroke(Vec2 a, Vec2 b, float width, FillTriangles& out) {
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  if (len <= 0) return;
  const Vec2 n{-(b.y - a.y) / len * width / 2, (b.x - a.x) / len * width / 2};
  Quad({a.x + n.x, a.y + n.y}, {a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y},
       {b.x + n.x, b.y + n.y}, out);
}

}  // namespace

void RoundedRectangle(const Rect& r, float radius, FillTriangles& out) {
  out.clear();
  if (r.width <= 0 || r.height <= 0) return;
  // Each corner's arc a fan about the arc's own centre, the cross between the arcs five
  // rectangles: every triangle stays within a few blocks of the software renderer, where
  // bands running across the whole width made each arc's slivers touch every block of a row.
  const Rim rim = RoundedRim(r, radius);
  const float rad = mathf::Clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  const std::array<Vec2, 4> centre{
      Vec2{r.x + r.width - rad, r.y + rad}, Vec2{r.x + r.width - rad, r.y + r.height - rad},
      Vec2{r.x + rad, r.y + r.height - rad}, Vec2{r.x + rad, r.y + rad}};
  constexpr size_t kArcPoints = kArcSteps + 1;
  auto first = [&](size_t c) { return rim[c * kArcPoints]; };
  auto last = [&](size_t c) { return rim[c * kArcPoints + kArcSteps]; };
  if (rad > 0) {
    for (size_t c = 0; c < 4; ++c)
      for (size_t i = 0; i < kArcSteps; ++i)
        out.insert(out.end(), {centre[c], rim[c * kArcPoints + i], rim[c * kArcPoints + i + 1]});
  }
  // Corners 0 to 3: bottom right, top right, top left, bottom left.
  Quad(centre[3], centre[0], centre[1], centre[2], out);
  Quad(last(3), first(0), centre[0], centre[3], out);
  Quad(centre[0], last(0), first(1), centre[1], out);
  Quad(centre[2], centre[1], last(1), first(2), out);
  Quad(last(2), centre[2], centre[3], first(3), out);
}

void SpriteShapeTriangles(SpriteShape shape, const Rect& r, float lineWidth, FillTriangles& out) {
  out.clear();
  if (r.width <= 0 || r.height <= 0) return;
  const float side = std::min(r.width, r.height);
  const Vec2 origin{r.x + (r.width - side) / 2, r.y + (r.height - side) / 2};
  // A point of the middle square, in fractions of its side.
  auto at = [&](float x, float y) { return Vec2{origin.x + x * side, origin.y + y * side}; };
  switch (shape) {
    case SpriteShape::Rectangle:
      Quad({r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height},
           out);
      return;
    case SpriteShape::Padlock: {
      // The shackle's arch over a rounded body; its legs reach into the body.
      const float outer = 0.27f * side, inner = 0.17f * side;
      const Vec2 top = at(0.5f, 0.68f);
      RingBand(top, inner, outer, 0, 180, 12, out);
      for (float x : {0.23f, 0.67f})
        Quad(at(x, 0.45f), at(x + 0.1f, 0.45f), at(x + 0.1f, 0.68f), at(x, 0.68f), out);
      FillTriangles body;
      RoundedRectangle(
          {origin.x + 0.14f * side, origin.y + 0.02f * side, 0.72f * side, 0.52f * side},
          0.08f * side, body);
      out.insert(out.end(), body.begin(), body.end());
      return;
    }
    case SpriteShape::Tick: {
      const float w = 0.14f * side;
      const Vec2 a = at(0.14f, 0.52f), b = at(0.40f, 0.24f), c = at(0.88f, 0.78f);
      Stroke(a, b, w, out);
      Stroke(b, c, w, out);
      // Fills the notch where the two strokes meet.
      Quad({b.x - w / 2, b.y}, {b.x, b.y - w / 2}, {b.x + w / 2, b.y}, {b.x, b.y + w / 2}, out);
      return;
    }
    case SpriteShape::Frame: {
      const float t = mathf::Clamp(lineWidth, 0.0f, side / 2);
      const float radius = std::min(12.0f * t / 3.0f, side / 2);
      const Rim outerRim = RoundedRim(r, radius);
      const Rim innerRim = RoundedRim({r.x + t, r.y + t, r.width - 2 * t, r.height - 2 * t},
                                      std::max(radius - t, 0.0f));
      for (size_t i = 0; i < outerRim.size(); ++i) {
        const size_t j = (i + 1) % outerRim.size();
        Quad(innerRim[i], outerRim[i], outerRim[j], innerRim[j], out);
      }
      return;
    }
    case SpriteShape::Disc:
      RingBand(at(0.5f, 0.5f), 0, side / 2, 0, 360, 32, out);
      return;
    case SpriteShape::Triangle:
      out.insert(out.end(), {at(0.22f, 0.1f), at(0.9f, 0.5f), at(0.22f, 0.9f)});
      return;
  }
}

Color DisabledLook(Color c) {
  const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
  constexpr float kDrain = 1.0f;
  constexpr float kFade = 0.45f;
  return {c.r + (grey - c.r) * kDrain, c.g + (grey - c.g) * kDrain, c.b + (grey - c.b) * kDrain,
          c.a * kFade};
}

int HaloWidth(int fontSize, float scale) {
  return static_cast<int>(
      std::clamp(std::round(static_cast<float>(fontSize) * scale * 0.08f), 1.0f, 4.0f));
}

Vec2 TextBlockOrigin(const Rect& rect, Vec2 blockSize, TextAnchor alignment) {
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  float x = rect.x;
  if (column == 1) x = rect.x + (rect.width - blockSize.x) / 2;
  if (column == 2) x = rect.x + rect.width - blockSize.x;
  float top = rect.y + rect.height;
  if (row == 1) top = rect.y + (rect.height + blockSize.y) / 2;
  if (row == 2) top = rect.y + blockSize.y;
  return {x, top};
}

float TextLineOffset(float blockWidth, float lineWidth, TextAnchor alignment) {
  const int column = static_cast<int>(alignment) % 3;
  if (column == 1) return (blockWidth - lineWidth) / 2;
  if (column == 2) return blockWidth - lineWidth;
  return 0;
}

Vec2 DialPoint(Vec2 centre, float radius, float angleDeg) {
  const float a = angleDeg * kDegToRad;
  return {centre.x - std::sin(a) * radius, centre.y + std::cos(a) * radius};
}

namespace {

// A whole disc of pieces points from angle lo on: the polygon of every third point filled
// across, and the edge between them as small fans. Filling the whole outline across would
// cross the disc with chords that each reach a row of blocks; the coarse polygon has a third
// of them.
void WholeDisc(Vec2 centre, float radius, float lo, float step, int pieces, FillTriangles& out) {
  constexpr int kEvery = 3;
  std::array<Vec2, 90> outline;
  const auto n = static_cast<size_t>(pieces);
  for (size_t i = 0; i < n; ++i)
    outline[i] = DialPoint(centre, radius, lo + step * static_cast<float>(i));
  std::array<Vec2, 90> coarse;
  size_t corners = 0;
  for (size_t i = 0; i < n; i += kEvery) coarse[corners++] = outline[i];
  Zigzag(std::span<const Vec2>(coarse.data(), corners), 0, out);
  for (size_t i = 0; i < n; i += kEvery) {
    const size_t end = std::min(i + kEvery, n);
    for (size_t j = i + 1; j < end; ++j)
      out.insert(out.end(), {outline[i], outline[j], outline[(j + 1) % n]});
  }
}

}  // namespace

void DialSector(Vec2 centre, float inner, float outer, float fromDeg, float toDeg,
                FillTriangles& out) {
  out.clear();
  const float sweep = std::fabs(toDeg - fromDeg);
  if (sweep <= 0 || outer <= 0) return;
  // About one piece per six degrees, enough for a smooth edge at gauge sizes.
  const int pieces = std::clamp(static_cast<int>(std::ceil(sweep / 6.0f)), 1, 90);
  const float lo = std::min(fromDeg, toDeg);
  const float step = sweep / static_cast<float>(pieces);
  if (inner <= 0 && sweep >= 360) {
    WholeDisc(centre, outer, lo, step, pieces, out);
    return;
  }
  for (int i = 0; i < pieces; ++i) {
    const float a0 = lo + step * static_cast<float>(i);
    // A whole ring closes on its first point, so that a disc of its inner radius fits it.
    const float a1 = sweep >= 360 && i + 1 == pieces ? lo : a0 + step;
    const Vec2 o0 = DialPoint(centre, outer, a0), o1 = DialPoint(centre, outer, a1);
    if (inner <= 0) {
      out.insert(out.end(), {centre, o0, o1});
      continue;
    }
    const Vec2 i0 = DialPoint(centre, inner, a0), i1 = DialPoint(centre, inner, a1);
    out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
  }
}

void DialTick(Vec2 centre, float inner, float outer, float angleDeg, float width,
              FillTriangles& out) {
  out.clear();
  const Vec2 a = DialPoint(centre, inner, angleDeg), b = DialPoint(centre, outer, angleDeg);
  const float r = angleDeg * kDegToRad;
  const Vec2 side{std::cos(r) * width * 0.5f, std::sin(r) * width * 0.5f};
  out.insert(out.end(), {a - side, b - side, b + side, a - side, b + side, a + side});
}

}  // namespace platform
