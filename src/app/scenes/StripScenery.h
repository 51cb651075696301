#pragma once
// The drag strip around the race, built in code: road pieces with their lane markings,
// barriers, lamp posts and a roadside of stands, buildings and trees placed from a seed (a few
// variants the race lays ahead of the cars and recycles), the start with its line, gantry and
// light tree, and the finish arch with its chequered line and flags.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace app {

inline constexpr float kRoadWidth = 12;
inline constexpr float kLaneOffset = 2;

// The road-piece templates of the given length, one per variant; reused when they exist.
std::vector<platform::Handle<platform::SceneObject>> RoadPieceTemplates(platform::Runtime& runtime,
                                                                        float length);

// The lamps the countdown switches (red, yellow, green): lights on objects of their own that
// the race controller turns on and off; the tree's glasses glow with them.
struct StartLights {
  platform::SceneObject* red = nullptr;
  platform::SceneObject* yellow = nullptr;
  platform::SceneObject* green = nullptr;
};

// The start line at z = 0 with its gantry over the road and the light tree, the stands beside
// it and the sun over the strip.
StartLights BuildStart(platform::Scene& scene);

// The finish marker's look on a node standing on the finish line: the chequered line, the
// arch over the road with its banner, and a flag on each side.
void AddFinishArch(platform::Runtime& runtime, platform::SceneObject& node);

}  // namespace app
