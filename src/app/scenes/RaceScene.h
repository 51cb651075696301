#pragma once
// The race scenes "Level 1" to "Level 3": the race controller with its companion, two spawn
// points facing down the road (+z), a road of pieces with colliders, the finish marker, the
// start lights, the confetti and its sound, the race cameras and the start-line rig, the
// camera target group "TargetGroup1", the screen holder "UI Manager" with every element its
// records name, and "Click Sound". The cars come from the game-wide data asset's car lists.
#include "app/content/GameContent.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace app {

void AssembleRaceScene(platform::Scene& scene, const GameContent& content);

}  // namespace app
