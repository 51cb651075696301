/*
 * Builds, combines and reads back rotations held as quaternions, and moves values towards a goal.
 * In a product the right-hand factor acts first; EulerAngles undoes the y * x * z product of
 * Euler, so the two must change together. No state is kept between calls except a constant product
 * in Euler: SmoothDamp's velocity belongs to the caller, who passes it back in on the next step.
 */
#include "platform/core/Math.h"

namespace platform {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // A turn about z alone (a needle, a dial, every physics step): the first two factors are
  // then always the same, so their product is kept; the result is bit for bit the full one.
  static const Quat kNoTurnYX = AngleAxis(0, Vec3::Up()) * AngleAxis(0, Vec3::Right());
  // The sign tests keep -0 out of the shortcut: its sine is -0, which could change the sign of
  // zeros in the full product.
  if (xDeg == 0 && yDeg == 0 && !std::signbit(xDeg) && !std::signbit(yDeg))
    return kNoTurnYX * AngleAxis(zDeg, Vec3::Forward());
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
         AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * Inverse(q), which holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-9f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.Length() < 0.5f) return Identity();
  // Vanishes when forward is parallel to up; world forward then stands in for up, so looking
  // straight up gives r = (-1, 0, 0).
  Vec3 r = Cross(up, f).Normalized();
  if (r.Length() < 0.5f) r = Cross(Vec3::Forward(), f).Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch first finds a component well away from zero, because s is four times it and
  // divides the others. Facing (0, 0, -1) gives trace -1 and m11 = 1, so s = 4 and q = (0, 1, 0,
  // 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to 360 itself, which must read as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  Quat q = Normalized();
  float sinx = 2.0f * (q.w * q.x - q.y * q.z);
  sinx = mathf::Clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near x = ±90 the y and z turns share an axis, so only their combination can be recovered:
  // Euler(90, 30, 10) reads back as (90, 20, 0).
  if (std::fabs(sinx) > 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
         kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRadToDeg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
         kRadToDeg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
         kRadToDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float AngleBetween(Quat a, Quat b) {
  // q and -q are the same rotation, hence the absolute value; the min keeps a rounded-up d from
  // turning acos into NaN.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

namespace mathf {
Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float len = d.Length();
  if (len <= maxDelta || len < 1e-9f) return target;
  return cur + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: smoothTime 0.5 and deltaTime 0.1 give x = 0.4 and
  // decay 0.670.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // Once change is clamped this is a nearer, temporary goal; original keeps the real one for the
  // overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((original - current > 0.0f) == (result > original)) {
    result = original;
    velocity = deltaTime > 0 ? (result - original) / deltaTime : 0.0f;
  }
  return result;
}

// The axes are damped separately, so maxSpeed limits each one and not the length of the combined
// movement.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}
}  // namespace mathf

}  // namespace platform
