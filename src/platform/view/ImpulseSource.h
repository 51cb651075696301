#pragma once
// A camera-shake emitter: each impulse gives the live camera a shake that dies away over the
// impulse's duration.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct Impulse {
  float force = 0;
  double startTime = 0;  // game time
  Vec3 direction{0, 1, 0};
  float amplitude = 0.1f;
  float frequency = 15;
  float duration = 0.4f;
};

class ImpulseSource : public ComponentOf<ImpulseSource> {
 public:
  static constexpr std::string_view kTypeName = "ImpulseSource";

  // World units of camera offset per unit of force, at the start of the shake.
  float amplitude = 0.1f;
  float frequency = 15;   // shakes per second
  float duration = 0.4f;  // seconds of game time until it has died away
  Vec3 direction{0, 1, 0};
  float defaultForce = 1;

  void Describe(Fields f) override {
    f("amplitude", amplitude)("frequency", frequency)("duration", duration)("direction", direction)(
        "defaultForce", defaultForce);
  }

  void GenerateImpulse() { GenerateImpulse(defaultForce); }
  void GenerateImpulse(float force);

  // The last impulse this source sent, and how many it has sent.
  const Impulse& lastImpulse() const { return last_; }
  int impulseCount() const { return count_; }

 private:
  Impulse last_;
  int count_ = 0;
};

}  // namespace platform
