#pragma once
// How a race scene gets its road and its finish.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Fields.h"

namespace game {

enum class RoadType : int32_t {
  // Pieces are laid ahead of the cars while they drive; the finish lies a set distance ahead
  // of each spawn point.
  AutoGeneration = 0,
  // The scene holds the whole road and the finish marker.
  SetManually = 1,
};

inline std::span<const platform::EnumName> EnumNames(RoadType) {
  static constexpr std::array<platform::EnumName, 2> kNames{{
      {"AutoGeneration", 0},
      {"SetManually", 1},
  }};
  return kNames;
}

}  // namespace game
