#pragma once
// The input settings the race scene loads from the resource "Input Manager". It carries no
// settings yet and does nothing per frame; the race controller keeps it for later use.
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class InputSettings : public platform::ComponentOf<InputSettings> {
 public:
  static constexpr std::string_view kTypeName = "InputSettings";
  static constexpr std::string_view kResourceName = "Input Manager";

  void OnStart() override {}
  void OnFrame() override {}
};

}  // namespace game
