#pragma once
// A car template from the content: one Vehicle object of game.json becomes a scene object tree
// in the runtime's template store (car root with its VehicleController and impulse source, body
// and wheel nodes with shapes for drawing, the engine, gear and nitro sound sources, the exhaust
// flames and the speed lines). Cars are instantiated from it.
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/json/JsonValue.h"

namespace app {

// file and path name the object in messages ("game.json", "cars[0].car"). Throws
// platform::JsonError when the object is invalid; unknown members are appended to warnings.
platform::SceneObject& BuildVehicleTemplate(platform::Runtime& runtime, platform::JsonValue vehicle,
                                            const std::string& file, const std::string& path,
                                            std::vector<std::string>& warnings);

}  // namespace app
