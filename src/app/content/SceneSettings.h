#pragma once
// The settings of the race and menu scenes that content gives; the scene assemblers copy
// them into the scene controllers.
#include <array>
#include <span>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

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

// Where the race cameras stand and what they frame (see content-format.md).
struct RaceCameras {
  // The start-line view of the countdown: from behind the player's car, the light tree in
  // view, moving from startPosition to startEndPosition over startMoveSeconds.
  platform::Vec3 startPosition{-7.5f, 3.6f, -11};
  platform::Vec3 startEndPosition{-5.6f, 2.4f, -7.5f};
  float startMoveSeconds = 3.4f;
  float startFieldOfView = 56;
  // The chase views: offsets from the framed cars while they are close and while apart.
  platform::Vec3 closeOffset{-1.2f, 3.1f, -9.5f};
  float closeFieldOfView = 58;
  platform::Vec3 apartOffset{-0.8f, 4.2f, -11.5f};
  float apartFieldOfView = 64;
  float framePadding = 1.05f;
  // Where the chase views aim, from the middle of the cars they frame: a little below it,
  // so the cars stand clear of the dashboard at the bottom of the screen.
  platform::Vec3 aimOffset{0, -1.6f, 0};
  // The finish view: beside and ahead of the player's car, swinging by finishMove.
  platform::Vec3 finishOffset{4.5f, 1.5f, 8};
  platform::Vec3 finishMove{0.8f, 1.2f, -15};
  float finishMoveSeconds = 3;
  float finishFieldOfView = 52;
  // The cars in the group the cameras frame: the player's, and the opponent's.
  float playerRadius = 2;
  float opponentRadius = 2.63f;

  void Describe(platform::Fields f) {
    f("startPosition", startPosition)("startEndPosition", startEndPosition)(
        "startMoveSeconds", startMoveSeconds)("startFieldOfView", startFieldOfView)(
        "closeOffset", closeOffset)("closeFieldOfView", closeFieldOfView)(
        "apartOffset", apartOffset)("apartFieldOfView", apartFieldOfView)(
        "framePadding", framePadding)("aimOffset", aimOffset)("finishOffset", finishOffset)(
        "finishMove", finishMove)("finishMoveSeconds", finishMoveSeconds)(
        "finishFieldOfView", finishFieldOfView)("playerRadius", playerRadius)("opponentRadius",
                                                                              opponentRadius);
  }
};

struct RaceSettings {
  RoadType roadType = RoadType::AutoGeneration;
  float roadLength = 27;
  float finishFlagDistance = 400;
  std::string opponentName;
  float targetEase = 0.15f;
  RaceCameras cameras;

  void Describe(platform::Fields f) {
    f("roadType", roadType)("roadLength", roadLength)("finishFlagDistance", finishFlagDistance)(
        "opponentName", opponentName)("targetEase", targetEase)("cameras", cameras);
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
