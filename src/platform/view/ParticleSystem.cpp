/*
 * Emits and moves particles on game time. Advance chooses between a full Simulate step and, when
 * the scene is not drawn, the emission clock alone. RunClock serves both and loops or ends the
 * cycle. Play resets the clock and the emission carry before any burst, and Emit stops adding once
 * maxParticles is reached.
 */
#include "platform/view/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/ViewModule.h"

namespace platform {

void ParticleSystem::OnCreate() {
  particles_.reserve(static_cast<size_t>(std::max<int32_t>(0, maxParticles)));
  // Unsigned arithmetic wraps, so any product is well defined. Seed 0 starts at 1, because the
  // shifts in NextUnit would leave a state of 0 at 0 for good.
  rng_ = static_cast<uint32_t>(randomSeed) * 2654435761u + 1u;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Advance(float dt, bool drawn) {
  if (!drawn) {
    particles_.clear();
    RunClock(dt);
    return;
  }
  Simulate(dt);
}

void ParticleSystem::RunClock(float dt) {
  if (!playing_ || dt <= 0) return;
  elapsed_ += dt;
  if (elapsed_ >= duration) {
    if (loop) {
      // Keeps the overshoot so that cycles do not drift: with a duration of 5, 5.02 becomes 0.02.
      // The floor of 1e-3 avoids fmod by zero, which gives NaN.
      elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  playing_ = false;
  particles_.clear();
}

float ParticleSystem::NextUnit() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits over 2^24 fit a float exactly, so the result never rounds up to 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
  const auto cap = static_cast<size_t>(std::max<int32_t>(0, maxParticles));
  // Outside local space the emitter's pose is fixed into each particle at birth, so moving the
  // emitter later does not carry them along.
  const Vec3 origin = attached() && !localSpace ? transform().position() : Vec3{};
  const Quat rotation = attached() && !localSpace ? transform().rotation() : Quat{};
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    // A direction inside a cone about the forward axis.
    const float tilt = spreadAngle * NextUnit();
    const float turn = 360.0f * NextUnit();
    const Vec3 dir = rotation * (Quat::AngleAxis(turn, Vec3::Forward()) *
                                 (Quat::AngleAxis(tilt, Vec3::Right()) * Vec3::Forward()));
    Color color = startColor;
    if (!palette.empty()) {
      const auto pick = static_cast<size_t>(NextUnit() * static_cast<float>(palette.size()));
      color = palette[std::min(pick, palette.size() - 1)];
    }
    particles_.push_back({origin, dir * startSpeed, 0.0f, startLifetime, startSize, color});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before new ones are born, which frees their places under maxParticles
  // within the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  // The fraction is carried over: 10 per second at steps of 0.016 adds 0.16 each time, so the
  // seventh step reaches 1.12, emits one and keeps 0.12.
  emitCarry_ += std::max(0.0f, emissionRate) * dt;
  const int due = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(due);
  Emit(due);
  RunClock(dt);
}

void ParticleSystem::JoinModules(Runtime& runtime) {
  view_ = runtime.module<ViewModule>();
  if (view_ != nullptr) view_->particleSystems().Add(*this);
}

void ParticleSystem::LeaveModules(Runtime&) {
  if (view_ != nullptr) view_->particleSystems().Remove(*this);
  view_ = nullptr;
}

}  // namespace platform
