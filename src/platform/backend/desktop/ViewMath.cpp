#include "platform/backend/desktop/ViewMath.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Rotation(Quat q) {
  // The columns are the turned axes.
  const Vec3 x = q * Vec3::Right();
  const Vec3 y = q * Vec3::Up();
  const Vec3 z = q * Vec3::Forward();
  Mat4 r;
  const Vec3 cols[3] = {x, y, z};
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = cols[c].x;
    r.at(1, c) = cols[c].y;
    r.at(2, c) = cols[c].z;
  }
  return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Mat4 Mat4::Pose(Vec3 position, Quat rotation, Vec3 scale) {
  return Translation(position) * Rotation(rotation) * Scaling(scale);
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane) {
  const float fov = mathf::Clamp(fovYDeg, 1.0f, 179.0f);
  const float f = 1.0f / std::tan(fov * kDegToRad / 2);
  const float n = std::max(nearPlane, 1e-4f);
  const float fa = std::max(farPlane, n * 1.001f);
  Mat4 r;
  r.m.fill(0);
  r.at(0, 0) = f / (aspect > 0 ? aspect : 1.0f);
  r.at(1, 1) = f;
  // Looking along +z: clip w is the distance in front of the camera.
  r.at(2, 2) = (fa + n) / (fa - n);
  r.at(2, 3) = -2 * fa * n / (fa - n);
  r.at(3, 2) = 1;
  return r;
}

Mat4 Mat4::Orthographic(float width, float height) {
  Mat4 r;
  r.at(0, 0) = 2 / (width > 0 ? width : 1.0f);
  r.at(1, 1) = 2 / (height > 0 ? height : 1.0f);
  r.at(0, 3) = -1;
  r.at(1, 3) = -1;
  return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
  return Rotation(rotation.Normalized().Inverse()) * Translation(-position);
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  const float iw = std::fabs(w) > 1e-12f ? 1.0f / w : 1.0f;
  return {x * iw, y * iw, z * iw};
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
          at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 InversePerspective(const Mat4& p) {
  // clip = (a x, b y, c z + d, z): solved for x, y, z and the point's w.
  const float a = p.at(0, 0), b = p.at(1, 1), c = p.at(2, 2), d = p.at(2, 3);
  Mat4 r;
  r.m.fill(0);
  r.at(0, 0) = 1 / a;
  r.at(1, 1) = 1 / b;
  r.at(2, 3) = 1;
  r.at(3, 2) = 1 / d;
  r.at(3, 3) = -c / d;
  return r;
}

Mat4 WorldMatrix(const Transform& transform) {
  const Mat4 local =
      Mat4::Pose(transform.localPosition(), transform.localRotation(), transform.localScale());
  if (const Transform* parent = transform.parent()) return WorldMatrix(*parent) * local;
  return local;
}

std::array<float, 9> NormalMatrix(const Mat4& model) {
  // a = upper 3x3; normals go through inverse(a) transposed.
  const float a = model.at(0, 0), b = model.at(0, 1), c = model.at(0, 2);
  const float d = model.at(1, 0), e = model.at(1, 1), f = model.at(1, 2);
  const float g = model.at(2, 0), h = model.at(2, 1), i = model.at(2, 2);
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  const float det = a * A + b * B + c * C;
  // A flattened object (scale 0 on an axis) keeps its normals unscaled: the shading of
  // something invisible does not matter, a division by zero would.
  const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 1.0f;
  // The cofactor matrix over det is the inverse transposed; stored column-major.
  return {A * inv, D * inv, G * inv, B * inv, E * inv, H * inv, C * inv, F * inv, I * inv};
}

float Determinant3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Whether a box lies wholly outside the view (the six planes of the view volume, taken from
// the combined matrix): the box of a mesh about its centre, placed by model. A box is far
// tighter than a ball round it for the long, wide pieces of the roadside: a piece just
// behind the camera is left out instead of having all its corners worked out for nothing.
bool BoxOutsideView(const Mat4& m, const Mat4& model, Vec3 centre, Vec3 halfExtent) {
  const Vec3 c = model.TransformPoint(centre);
  // The box's half edges in the world.
  const Vec3 ex{model.at(0, 0) * halfExtent.x, model.at(1, 0) * halfExtent.x,
                model.at(2, 0) * halfExtent.x};
  const Vec3 ey{model.at(0, 1) * halfExtent.y, model.at(1, 1) * halfExtent.y,
                model.at(2, 1) * halfExtent.y};
  const Vec3 ez{model.at(0, 2) * halfExtent.z, model.at(1, 2) * halfExtent.z,
                model.at(2, 2) * halfExtent.z};
  for (int plane = 0; plane < 6; ++plane) {
    const int row = plane / 2;
    const float sign = plane % 2 == 0 ? 1.0f : -1.0f;
    const Vec3 n{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
                 m.at(3, 2) + sign * m.at(row, 2)};
    const float d = m.at(3, 3) + sign * m.at(row, 3);
    // How far the box reaches towards the inside of the plane from its centre.
    const float reach = std::abs(Dot(n, ex)) + std::abs(Dot(n, ey)) + std::abs(Dot(n, ez));
    if (Dot(n, c) + d + reach < 0) return true;
  }
  return false;
}

}  // namespace platform
