#pragma once
// Where a car stands at the start: only the marker's position, rotation and forward axis
// (the driving direction) are used.
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class SpawnPoint : public platform::ComponentOf<SpawnPoint> {
 public:
  static constexpr std::string_view kTypeName = "SpawnPoint";
};

}  // namespace game
