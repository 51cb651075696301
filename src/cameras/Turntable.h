#pragma once
// A scene decoration: a table that turns at a constant rate and carries round with it the cars
// that stand on it (the garage's display car, whichever is shown).
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class VehicleController;

class Turntable : public platform::ComponentOf<Turntable> {
 public:
  static constexpr std::string_view kTypeName = "Turntable";

  float degreesPerSecond = 10;
  // A car whose position lies within this distance of the table's middle rides on it.
  float radius = 3;

  void Describe(platform::Fields f) override {
    f("degreesPerSecond", degreesPerSecond)("radius", radius);
  }
  void OnCreate() override { riders_.reserve(8); }
  void OnFrame() override;

 private:
  std::vector<VehicleController*> riders_;
};

}  // namespace game
