/*
 * Builds triangle lists for solids and stores them as named meshes. MeshBuilder's solid shapes end
 * in Triangle or Quad, which work out one flat normal and shade the current colour once per face,
 * while the faded shapes and the unit cylinder and sphere write their corners directly. Corner
 * order decides which way a computed normal points, so it must be kept when a shape is changed. A
 * mesh holds either finished corners or a maker that runs at the first request for them.
 */
#include "platform/view/Mesh.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/view/ViewModule.h"

namespace platform {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 12;

Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) { return Cross(b - a, c - a).Normalized(); }

// Point i of a unit circle cut into segments equal steps: with 24 segments, i = 6 is a quarter
// turn. Passing i = segments comes back round to the start, which closes the shapes.
Vec2 OnCircle(int i, int segments) {
  const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
  return {std::cos(a), std::sin(a)};
}

}  // namespace

void Mesh::MakeVertices() const {
  // Taken out first: making is done once, whatever the maker reads.
  const std::function<std::vector<MeshVertex>()> make = std::move(make_);
  // A moved-from std::function may still test as set, so it is cleared explicitly; otherwise
  // vertices() could try to make the corners again.
  make_ = nullptr;
  vertices_ = make();
}

// Counts up from 1 atomically, so meshes created on different threads still get different numbers.
uint64_t Mesh::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

Color MeshBuilder::Shaded(Vec3 n) const {
  if (!baking_) return color_;
  // A sky above brightens faces that look up; the sun adds where it falls.
  const float sky = 0.85f + 0.15f * n.y;
  // bakeTowards_ is the way the light travels, so a face is lit when its normal points against it.
  // With ambient 0.5 and sun 0.5 shining straight down, a face looking up gets 0.5 + 0.5 = 1, and
  // one looking down gets 0.5 * 0.7 = 0.35.
  const float light = bakeAmbient_ * sky + bakeSun_ * std::max(0.0f, -Dot(n, bakeTowards_));
  return {std::min(1.0f, color_.r * light), std::min(1.0f, color_.g * light),
          std::min(1.0f, color_.b * light), color_.a};
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = FaceNormal(a, b, c);
  const Color shade = Shaded(n);
  out_.push_back({a, n, shade});
  out_.push_back({b, n, shade});
  out_.push_back({c, n, shade});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // The normal of the whole face, so a slightly bent quad still lights as one.
  const Vec3 n = Cross(c - a, d - b).Normalized();
  const Color shade = Shaded(n);
  // Two triangles split along the a-c diagonal, sharing one normal and one shade.
  for (Vec3 p : {a, b, c, a, c, d}) out_.push_back({p, n, shade});
}

// The cross product of the diagonals shows which way the given order faces; swapping b and d
// reverses the winding while still starting at a.
void MeshBuilder::QuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  if (Dot(Cross(c - a, d - b), normal) < 0) {
    Quad(a, d, c, b);
  } else {
    Quad(a, b, c, d);
  }
}

// Needs lo below hi on each axis: one swapped pair makes a half size negative and turns the faces
// inside out.
void MeshBuilder::Box(Vec3 lo, Vec3 hi) {
  const Vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  // Each face: its normal and two axes spanning it, turned so the corners run
  // counter-clockwise seen from outside.
  static constexpr Vec3 kFaces[6][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  auto scaled = [&](Vec3 v) { return Vec3{v.x * h.x, v.y * h.y, v.z * h.z}; };
  for (const auto& f : kFaces) {
    // m is the middle of the face, and u and v reach from it to the edges, so the four sums below
    // are its corners.
    const Vec3 m = c + scaled(f[0]), u = scaled(f[1]), v = scaled(f[2]);
    Quad(m - u - v, m + u - v, m + u + v, m - u + v);
  }
}

// Outlines of fewer than three points add nothing. The fans start at the first point, which is why
// the outline must be convex.
void MeshBuilder::Extrude(std::span<const Vec2> outline, float halfWidth, float topInset) {
  const size_t n = outline.size();
  if (n < 3) return;
  // Outline points are (z, y): x holds z, y holds y.
  float top = outline[0].y;
  float bottom = outline[0].y;
  for (Vec2 p : outline) {
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  const float span = top - bottom;
  auto half = [&](Vec2 p) {
    // Height as a share of the outline, 0 at the bottom and 1 at the top. With halfWidth 1 and
    // topInset 0.2, a point halfway up lies 0.9 from the middle. A flat outline has no height to
    // divide by and gets no inset.
    const float up = span > 0 ? (p.y - bottom) / span : 0;
    return halfWidth - topInset * up;
  };
  auto at = [&](Vec2 p, float side) { return Vec3{side * half(p), p.y, p.x}; };
  // The two sides: fans over the convex outline.
  for (size_t i = 1; i + 1 < n; ++i) {
    // The two sides take their corners in opposite order so that both face outward.
    Triangle(at(outline[0], 1), at(outline[i + 1], 1), at(outline[i], 1));
    Triangle(at(outline[0], -1), at(outline[i], -1), at(outline[i + 1], -1));
  }
  // The skin between them, one face per outline edge.
  for (size_t i = 0; i < n; ++i) {
    // The remainder joins the last point back to the first, closing the skin.
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    Quad(at(a, 1), at(b, 1), at(b, -1), at(a, -1));
  }
}

// Only c's y and z are used, as the ends come from x0 and x1. Keep x0 below x1, or the walls and
// caps face inward.
void MeshBuilder::CylinderX(Vec3 c, float radius, float x0, float x1, int segments) {
  for (int i = 0; i < segments; ++i) {
    const Vec2 u = OnCircle(i, segments) * radius, v = OnCircle(i + 1, segments) * radius;
    const Vec3 a0{x0, c.y + u.y, c.z + u.x}, b0{x0, c.y + v.y, c.z + v.x};
    const Vec3 a1{x1, c.y + u.y, c.z + u.x}, b1{x1, c.y + v.y, c.z + v.x};
    Quad(a1, b1, b0, a0);
    Triangle({x1, c.y, c.z}, b1, a1);
    Triangle({x0, c.y, c.z}, a0, b0);
  }
}

// Only the sign of facing matters, and it picks the winding; zero counts as facing -x.
void MeshBuilder::DiscX(Vec3 c, float radius, float x, float facing, int segments) {
  for (int i = 0; i < segments; ++i) {
    const Vec2 u = OnCircle(i, segments) * radius, v = OnCircle(i + 1, segments) * radius;
    const Vec3 a{x, c.y + u.y, c.z + u.x}, b{x, c.y + v.y, c.z + v.x};
    if (facing > 0)
      Triangle({x, c.y, c.z}, b, a);
    else
      Triangle({x, c.y, c.z}, a, b);
  }
}

// Builds the walls and the top cap but no underside, nine corners per segment.
void MeshBuilder::CylinderY(Vec3 base, float radius, float height, int segments) {
  for (int i = 0; i < segments; ++i) {
    const Vec2 u = OnCircle(i, segments) * radius, v = OnCircle(i + 1, segments) * radius;
    const Vec3 a0{base.x + u.x, base.y, base.z + u.y}, b0{base.x + v.x, base.y, base.z + v.y};
    const Vec3 a1 = a0 + Vec3{0, height, 0}, b1 = b0 + Vec3{0, height, 0};
    Quad(a0, a1, b1, b0);
    Triangle(base + Vec3{0, height, 0}, b1, a1);
  }
}

// One triangle per segment from the rim to the tip; the base is left open.
void MeshBuilder::ConeY(Vec3 base, float radius, float height, int segments) {
  const Vec3 tip = base + Vec3{0, height, 0};
  for (int i = 0; i < segments; ++i) {
    const Vec2 u = OnCircle(i, segments) * radius, v = OnCircle(i + 1, segments) * radius;
    Triangle({base.x + u.x, base.y, base.z + u.y}, tip, {base.x + v.x, base.y, base.z + v.y});
  }
}

// The given colours go in as they are, untouched by Paint or BakeSun. Separate radii for x and z
// allow an ellipse.
void MeshBuilder::FadedDiscY(Vec3 centre, Vec2 radii, Color centreColor, Color rimColor,
                             int segments) {
  for (int i = 0; i < segments; ++i) {
    const Vec2 u = OnCircle(i, segments), v = OnCircle(i + 1, segments);
    const Vec3 a{centre.x + u.x * radii.x, centre.y, centre.z + u.y * radii.y};
    const Vec3 b{centre.x + v.x * radii.x, centre.y, centre.z + v.y * radii.y};
    out_.push_back({centre, Vec3::Up(), centreColor});
    out_.push_back({b, Vec3::Up(), rimColor});
    out_.push_back({a, Vec3::Up(), rimColor});
  }
}

// Takes its directions from OnCircle as the disc does, so equal segment counts give matching rims.
// innerRadius must be the smaller, since swapping the radii reverses the winding while the stored
// normals still point up.
void MeshBuilder::FadedRingY(Vec3 centre, float innerRadius, float outerRadius, Color innerColor,
                             Color outerColor, int segments) {
  for (int i = 0; i < segments; ++i) {
    const Vec2 u = OnCircle(i, segments), v = OnCircle(i + 1, segments);
    auto at = [&](Vec2 d, float r) {
      return Vec3{centre.x + d.x * r, centre.y, centre.z + d.y * r};
    };
    const Vec3 a0 = at(u, innerRadius), b0 = at(v, innerRadius);
    const Vec3 a1 = at(u, outerRadius), b1 = at(v, outerRadius);
    // Wound as the disc's fan is.
    out_.push_back({a0, Vec3::Up(), innerColor});
    out_.push_back({b1, Vec3::Up(), outerColor});
    out_.push_back({a1, Vec3::Up(), outerColor});
    out_.push_back({a0, Vec3::Up(), innerColor});
    out_.push_back({b0, Vec3::Up(), innerColor});
    out_.push_back({b1, Vec3::Up(), outerColor});
  }
}

Mesh& StoreMesh(Runtime& runtime, std::string name, std::vector<MeshVertex> vertices) {
  auto mesh = std::make_unique<Mesh>(name);
  mesh->editVertices() = std::move(vertices);
  // Taken before the pointer is moved; the mesh itself stays where it is on the heap, so the
  // reference holds for as long as the mesh is kept.
  Mesh& kept = *mesh;
  runtime.AddResource(std::move(name), std::move(mesh));
  return kept;
}

// make may run long after this call returns, so whatever it captures must live until the corners
// are first asked for.
Mesh& StoreMesh(Runtime& runtime, std::string name, std::function<std::vector<MeshVertex>()> make) {
  auto mesh = std::make_unique<Mesh>(name);
  // Where something draws, made now, with the scene, rather than in the middle of a race.
  if (ViewModule::SceneDrawn(runtime)) {
    mesh->editVertices() = make();
  } else {
    mesh->MakeOnDemand(std::move(make));
  }
  Mesh& kept = *mesh;
  runtime.AddResource(std::move(name), std::move(mesh));
  return kept;
}

std::vector<MeshVertex> BuildUnitBox() {
  std::vector<MeshVertex> out;
  MeshBuilder(out).Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
  return out;
}

std::vector<MeshVertex> BuildUnitCylinder() {
  // Smooth sides: each corner's normal points straight out from the axis.
  std::vector<MeshVertex> out;
  for (int i = 0; i < kRoundSegments; ++i) {
    const Vec2 u = OnCircle(i, kRoundSegments), v = OnCircle(i + 1, kRoundSegments);
    const Vec3 nu{u.x, 0, u.y}, nv{v.x, 0, v.y};
    const Vec3 b0 = nu * 0.5f + Vec3{0, -0.5f, 0}, b1 = nv * 0.5f + Vec3{0, -0.5f, 0};
    const Vec3 t0 = nu * 0.5f + Vec3{0, 0.5f, 0}, t1 = nv * 0.5f + Vec3{0, 0.5f, 0};
    for (auto [p, n] : {std::pair{b0, nu}, {t1, nv}, {b1, nv}, {b0, nu}, {t0, nu}, {t1, nv}})
      out.push_back({p, n, Color::White()});
    // The caps repeat the rim corners with straight up or down normals, which keeps the edge sharp
    // against the smooth sides.
    for (Vec3 p : {Vec3{0, 0.5f, 0}, t1, t0}) out.push_back({p, Vec3::Up(), Color::White()});
    for (Vec3 p : {Vec3{0, -0.5f, 0}, b0, b1}) out.push_back({p, Vec3::Down(), Color::White()});
  }
  return out;
}

std::vector<MeshVertex> BuildUnitPlane() {
  std::vector<MeshVertex> out;
  // This corner order makes the computed normal point up.
  MeshBuilder(out).Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
  return out;
}

std::vector<MeshVertex> BuildUnitSphere() {
  std::vector<MeshVertex> out;
  const float pi = std::numbers::pi_v<float>;
  auto point = [&](int ring, int segment) {
    // Angle down from the top pole: ring 0 is the top, ring 6 the equator and ring 12 the bottom.
    const float polar = pi * static_cast<float>(ring) / kSphereRings;
    const Vec2 c = OnCircle(segment, kRoundSegments);
    return Vec3{std::sin(polar) * c.x, std::cos(polar), std::sin(polar) * c.y};
  };
  for (int r = 0; r < kSphereRings; ++r)
    for (int s = 0; s < kRoundSegments; ++s) {
      const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      // The point lies on a sphere of radius 1, so it serves as the smooth normal, and half of it
      // is the position for a diameter of 1. At the poles two corners of each quad meet, leaving
      // one of its triangles without area.
      for (Vec3 p : {a, b, c, a, c, d}) out.push_back({p * 0.5f, p, Color::White()});
    }
  return out;
}

}  // namespace platform
