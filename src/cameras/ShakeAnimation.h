#pragma once
// An oscillating position: a sway of `amount` at `speed` radians per second, for scene
// objects (world position) and for interface elements (anchored position).
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class ShakeAnimation : public platform::ComponentOf<ShakeAnimation> {
 public:
  static constexpr std::string_view kTypeName = "ShakeAnimation";

  float speed = 1;
  float amount = 1;
  bool isForUiElement = false;

  void Describe(platform::Fields f) override {
    f("speed", speed)("amount", amount)("isForUiElement", isForUiElement);
  }
  void OnFrame() override;
};

}  // namespace game
