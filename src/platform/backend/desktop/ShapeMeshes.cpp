/*
 * Builds unit-sized shapes as a flat, unindexed list of triangles, each vertex carrying its own
 * normal. BuildShapeMesh picks a builder by kind, and the builder appends to the vector it is
 * handed. Flat faces repeat one normal over a triangle, while the cylinder's wall and the sphere
 * vary it from corner to corner so that light runs smoothly over the facets.
 */
#include "platform/backend/desktop/ShapeMeshes.h"

#include <cmath>

namespace platform {

namespace {

constexpr int kRoundSegments = 32;
constexpr int kSphereRings = 16;

void Triangle(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
  out.push_back({a, normal});
  out.push_back({b, normal});
  out.push_back({c, normal});
}

void Box(std::vector<MeshVertex>& out) {
  // Each face: its normal and two axes spanning it.
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const Vec3 c = f[0] * 0.5f;
    const Vec3 u = f[1] * 0.5f;
    const Vec3 v = f[2] * 0.5f;
    Triangle(out, c - u - v, c + u - v, c + u + v, f[0]);
    Triangle(out, c - u - v, c + u + v, c - u + v, f[0]);
  }
}

// A point on a circle round the y axis: i = 0 lies on +x, i = 8 a quarter turn on at +z. i = 32
// comes back to the start, so the last segment can ask for i + 1 without wrapping.
Vec3 Around(int i, float radius, float y) {
  const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void Cylinder(std::vector<MeshVertex>& out) {
  for (int i = 0; i < kRoundSegments; ++i) {
    const Vec3 b0 = Around(i, 0.5f, -0.5f), b1 = Around(i + 1, 0.5f, -0.5f);
    const Vec3 t0 = Around(i, 0.5f, 0.5f), t1 = Around(i + 1, 0.5f, 0.5f);
    // Normals point straight out from the axis, and neighbouring segments get the same one at a
    // shared edge, which hides the seam.
    const Vec3 n0 = Vec3{b0.x, 0, b0.z}.Normalized(), n1 = Vec3{b1.x, 0, b1.z}.Normalized();
    out.push_back({b0, n0});
    out.push_back({b1, n1});
    out.push_back({t1, n1});
    out.push_back({b0, n0});
    out.push_back({t1, n1});
    out.push_back({t0, n0});
    Triangle(out, {0, 0.5f, 0}, t1, t0, Vec3::Up());
    Triangle(out, {0, -0.5f, 0}, b0, b1, Vec3::Down());
  }
}

void Plane(std::vector<MeshVertex>& out) {
  Triangle(out, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, Vec3::Up());
  Triangle(out, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vec3::Up());
}

Vec3 SpherePoint(int ring, int segment) {
  const float pi = std::numbers::pi_v<float>;
  const float polar = pi * static_cast<float>(ring) / kSphereRings;
  const float azimuth = 2 * pi * static_cast<float>(segment) / kRoundSegments;
  return {std::sin(polar) * std::cos(azimuth), std::cos(polar),
          std::sin(polar) * std::sin(azimuth)};
}

void Sphere(std::vector<MeshVertex>& out) {
  for (int r = 0; r < kSphereRings; ++r)
    for (int s = 0; s < kRoundSegments; ++s) {
      const Vec3 a = SpherePoint(r, s), b = SpherePoint(r, s + 1);
      const Vec3 c = SpherePoint(r + 1, s + 1), d = SpherePoint(r + 1, s);
      // p lies on the unit sphere, so it is its own normal and half of it is the position. At the
      // top ring a and b coincide, which leaves the first triangle there without area.
      for (Vec3 p : {a, b, c, a, c, d}) out.push_back({p * 0.5f, p});
    }
}

}  // namespace

std::vector<MeshVertex> BuildShapeMesh(ShapeKind kind) {
  std::vector<MeshVertex> out;
  // A kind without a case yields an empty mesh.
  switch (kind) {
    case ShapeKind::Box:
      Box(out);
      break;
    case ShapeKind::Cylinder:
      Cylinder(out);
      break;
    case ShapeKind::Plane:
      Plane(out);
      break;
    case ShapeKind::Sphere:
      Sphere(out);
      break;
  }
  return out;
}

}  // namespace platform
