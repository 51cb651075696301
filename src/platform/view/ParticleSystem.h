#pragma once
// A particle emitter simulated on game time: particles are born at the emitter at a rate (and
// in a burst on play), fly off at the start speed and live for the start lifetime they were
// born with.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class ViewModule;

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  static constexpr std::string_view kTypeName = "ParticleSystem";

  float duration = 5;  // seconds of emission per cycle
  bool loop = true;    // emission repeats cycles until stopped
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  float emissionRate = 10;  // particles per second
  int32_t burstCount = 0;   // particles born at once when playing starts
  int32_t maxParticles = 1000;
  Vec3 gravity{};
  // Emission directions spread around the object's forward axis by up to this angle (degrees).
  float spreadAngle = 25;
  // The particles' own generator, so effects never draw from the game's random numbers.
  int32_t randomSeed = 1;
  // Particles fly in the emitter's own space and go where it goes (flames at an exhaust);
  // otherwise they stay where they were born (smoke left behind).
  bool localSpace = false;
  // The size at the end of a particle's life as a share of its start size (smoke grows).
  float endSize = 1;
  // Drawn as streaks along their flight of this length per unit of speed (speed lines);
  // 0 draws round puffs.
  float stretch = 0;
  // Added light rather than paint over what lies behind (flames, sparks).
  bool additive = false;
  // Each particle takes one of these colours at random (confetti); empty: startColor.
  std::vector<Color> palette;

  void Describe(Fields f) override {
    f("duration", duration)("loop", loop)("playOnAwake", playOnAwake)(
        "startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize)(
        "startColor", startColor)("emissionRate", emissionRate)("burstCount", burstCount)(
        "maxParticles", maxParticles)("gravity", gravity)("spreadAngle", spreadAngle)(
        "randomSeed", randomSeed)("localSpace", localSpace)("endSize", endSize)("stretch", stretch)(
        "additive", additive)("palette", palette);
  }

  // Starts emitting (no change when already emitting).
  void Play();
  // Stops emitting; the particles alive live out their lifetime.
  void Stop();
  // Stops emitting and removes every particle.
  void Clear();
  // Emitting.
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }

  // One step of the simulation.
  void Simulate(float dt);
  // The frame's step, dt of game time, given by the view module once the frame's updates are
  // done: the simulation, or while nothing draws the scene only the emitter's clock (a burst
  // that ends still ends).
  void Advance(float dt, bool drawn);

  void OnCreate() override;
  void OnEnable() override;
  // Switched off, the effect vanishes; switched on again it starts afresh.
  void OnDisable() override { Clear(); }

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;

 private:
  void Emit(int count);
  // The emission cycle's clock: loops, or stops playing at the end of a single cycle.
  void RunClock(float dt);
  float NextUnit();  // [0, 1)

  ViewModule* view_ = nullptr;  // while live: the module that advances it
  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0;
  bool playing_ = false;
};

}  // namespace platform
