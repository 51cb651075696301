#pragma once
// The race scenes' cameras: the main camera that follows the live virtual camera, the camera
// target group "TargetGroup1" with the two race cameras that frame it, the start-line rig that
// runs its move from the countdown, and the finish view.
#include "app/content/SceneSettings.h"

namespace platform {
class Scene;
}
namespace game {
class GameManager;
}

namespace app {

void AddRaceCameras(platform::Scene& scene, game::GameManager& gm, const RaceCameras& shots);

}  // namespace app
