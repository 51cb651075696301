#pragma once
// The ghost: the player's best run of this car and mode replayed by a translucent copy of the
// car's body in a lane beside the player's. It is only a picture: no car component, no
// collider, no place in the camera group or in the results; it moves along the road by the
// stored distances, on the race's clock from the green light.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "progress/GhostRuns.h"

namespace platform {
class SceneObject;
}

namespace game {

class GameManager;

class GhostCar : public platform::ComponentOf<GhostCar> {
 public:
  static constexpr std::string_view kTypeName = "GhostCar";
  // How opaque the copy of the car's body is drawn.
  static constexpr float kOpacity = 0.35f;
  // Sideways from the player's start, away from the opponent: beside the player's car.
  static constexpr float kLaneOffset = 2.5f;

  platform::Handle<GameManager> gameManager;
  GhostRun run;
  platform::Vec3 start{};      // where the replay starts
  platform::Vec3 direction{};  // along the road, unit length
  float time = 0;              // seconds since the green light
  float distance = 0;          // covered at time

  // A ghost for the run, looking like the car model (its shapes, translucent), standing
  // beside start on the side away from awayFrom.
  static GhostCar& Create(const platform::SceneObject& model, GhostRun run, platform::Vec3 start,
                          platform::Vec3 direction, platform::Vec3 awayFrom,
                          GameManager& gameManager);

  void Describe(platform::Fields f) override;
  void OnFrame() override;
};

}  // namespace game
