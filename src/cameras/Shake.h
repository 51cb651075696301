#pragma once
// A pulsing scale between 90 % and 100 % in x and y, for a highlighted element.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class Shake : public platform::ComponentOf<Shake> {
 public:
  static constexpr std::string_view kTypeName = "Shake";

  float speed = 0;

  void Describe(platform::Fields f) override { f("speed", speed); }
  void OnFrame() override;
  // A pulse switched off leaves the element at its full size.
  void OnDisable() override;

 private:
  platform::Vec3 minScale{0.9f, 0.9f, 0.9f};
  platform::Vec3 maxScale{1, 1, 1};
};

}  // namespace game
