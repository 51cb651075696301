#pragma once
// The race scenes' strip: the road pieces around the start (on a road set by hand, the whole
// road to beyond the finish, with the finish marker standing on it), the finish marker, the
// start lights, and the confetti over the finish line with its sound.
#include "app/content/SceneSettings.h"

namespace platform {
class Scene;
}
namespace game {
class GameManager;
}

namespace app {

void AddRaceStrip(platform::Scene& scene, game::GameManager& gm, const RaceSettings& race);

}  // namespace app
