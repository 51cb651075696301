#pragma once
// 4x4 matrices for the scene drawer, column-major as the graphics library takes them. The
// world is left-handed (x right, y up, z forward), so the camera looks along its +z.
#include <array>

#include "platform/core/Math.h"

namespace platform {

class Transform;

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t);
  static Mat4 Rotation(Quat q);
  static Mat4 Scaling(Vec3 s);
  // Translation * rotation * scale.
  static Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale);
  // Vertical field of view in degrees; depth maps near..far to -1..1.
  static Mat4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
  // Pixels with the origin at the bottom left to the -1..1 square.
  static Mat4 Orthographic(float width, float height);
  // The inverse of a camera's pose (position and rotation; scale plays no part).
  static Mat4 View(Vec3 position, Quat rotation);

  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  Mat4 operator*(const Mat4& o) const;
  // w = 1, divided by the resulting w.
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const;
};

// The inverse of a matrix made by Mat4::Perspective (clip space back to view space).
Mat4 InversePerspective(const Mat4& perspective);

// The object's placement in the world, composed from the local poses up its parent chain
// (a scaled parent stretches a turned child as it should).
Mat4 WorldMatrix(const Transform& transform);

// The 3x3 matrix that turns an object's normals into world normals (inverse transpose of the
// upper part of model), column-major.
std::array<float, 9> NormalMatrix(const Mat4& model);

// The determinant of the upper 3x3 of model: below zero when the placement mirrors.
float Determinant3(const Mat4& model);

// Whether a box lies wholly outside the view volume of viewProj (a camera's projection times
// its view): the box about centre with the given half edges, in the space that model places
// in the world. Far tighter than a ball round it for long, wide meshes.
bool BoxOutsideView(const Mat4& viewProj, const Mat4& model, Vec3 centre, Vec3 halfExtent);

}  // namespace platform
