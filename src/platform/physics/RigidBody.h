#pragma once
// Marks an object as a physical body. Cars are moved by hand, so the game removes it from
// them; it carries its settings for content that keeps it.
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

class RigidBody : public ComponentOf<RigidBody> {
 public:
  static constexpr std::string_view kTypeName = "RigidBody";

  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;

  void Describe(Fields f) override {
    f("mass", mass)("isKinematic", isKinematic)("useGravity", useGravity);
  }
};

}  // namespace platform
