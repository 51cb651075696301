#pragma once
// The settings of the race and menu scenes that content gives; the scene assemblers copy
// them into the scene controllers.
#include <array>
#include <span>
#include <string>

#include "platform/core/Fields.h"

namespace app {

// How the race road is made: built ahead of the cars with the finish finishFlagDistance
// ahead, or standing whole in the scene.
enum class RoadType : int32_t { AutoGeneration = 0, SetManually = 1 };

inline std::span<const platform::EnumName> EnumNames(RoadType) {
  static constexpr std::array<platform::EnumName, 2> kNames{{
      {"AutoGeneration", 0},
      {"SetManually", 1},
  }};
  return kNames;
}

struct RaceSettings {
  RoadType roadType = RoadType::AutoGeneration;
  float roadLength = 27;
  float finishFlagDistance = 400;
  std::string opponentName;
  float targetEase = 0.15f;

  void Describe(platform::Fields f) {
    f("roadType", roadType)("roadLength", roadLength)("finishFlagDistance", finishFlagDistance)(
        "opponentName", opponentName)("targetEase", targetEase);
  }
};

struct MenuSettings {
  float cameraTransitionSpeed = 5.0f;
  bool switchCamerasImmediately = false;

  void Describe(platform::Fields f) {
    f("cameraTransitionSpeed", cameraTransitionSpeed)("switchCamerasImmediately",
                                                      switchCamerasImmediately);
  }
};

}  // namespace app
