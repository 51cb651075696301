#pragma once
// The garage the menu shows the cars in: a dark studio with a turning table under the car, a
// pool of light on the floor, soft boxes and a curved backdrop, lit to flatter the paint, and
// the camera the player turns round the car by dragging (CameraMovement).
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace app {

struct GarageCameras {
  platform::Transform* rig = nullptr;     // the pose the menu keeps its camera at
  platform::Transform* camera = nullptr;  // the drawn camera, turned round the car by drags
};

// The car stands at `carAt`; the camera starts at `cameraAt` looking at the car.
GarageCameras BuildGarage(platform::Scene& scene, platform::Vec3 carAt, platform::Vec3 cameraAt);

}  // namespace app
