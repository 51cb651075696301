#pragma once
// A car's low-poly model, built in code from the numbers of its template (the `model` member
// of a Vehicle in game.json): a painted body with a nose and a tail of their own slope, a
// glass cabin under a painted roof, bumpers and sills in the trim colour, head and tail lamps,
// exhaust pipes, an optional spoiler, four wheels with rims and spokes that show them
// turning, and a soft shadow on the road.
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/MeshShape.h"

namespace app {

struct CarModel {
  float length = 4.4f;         // bumper to bumper
  float width = 1.9f;          // of the body
  float height = 0.62f;        // of the body from its underside to the top of the bonnet
  float rideHeight = 0.2f;     // road to the underside
  float cabinLength = 2.1f;    // along the car, at the bottom of the windows
  float cabinHeight = 0.52f;   // from the bonnet line to the roof
  float cabinOffset = -0.25f;  // of the cabin's middle from the car's middle, + forwards
  float cabinRake = 0.45f;     // how far the windscreen and the rear window lean, 0 to 1
  float cabinTaper = 0.16f;    // how much narrower the roof is than the body each side
  float noseSlope = 0.5f;      // 0 a square front, 1 a sharp wedge
  float tailSlope = 0.3f;      // 0 a square back, 1 a fastback
  float spoilerHeight = 0;     // 0: no rear wing
  float wheelRadius = 0.36f;
  float wheelWidth = 0.3f;
  float track = 1.64f;     // between the wheels' middles across the car
  float wheelBase = 2.7f;  // between the axles
  platform::Color trimColor = platform::Color::Bytes(28, 28, 32);
  platform::Color rimColor = platform::Color::Bytes(190, 192, 198);
  platform::Color glassColor = platform::Color::Bytes(30, 42, 60);
  platform::Color stripeColor = platform::Color::Clear();  // alpha 0: no racing stripes

  void Describe(platform::Fields f) {
    f("length", length)("width", width)("height", height)("rideHeight", rideHeight)(
        "cabinLength", cabinLength)("cabinHeight", cabinHeight)("cabinOffset", cabinOffset)(
        "cabinRake", cabinRake)("cabinTaper", cabinTaper)("noseSlope", noseSlope)(
        "tailSlope", tailSlope)("spoilerHeight", spoilerHeight)("wheelRadius", wheelRadius)(
        "wheelWidth", wheelWidth)("track", track)("wheelBase", wheelBase)("trimColor", trimColor)(
        "rimColor", rimColor)("glassColor", glassColor)("stripeColor", stripeColor);
  }
};

// The values held to what can be built (positive sizes, shares within 0 to 1, a cabin that
// fits on the body); a text per value changed, for the content's warnings.
std::vector<std::string> ClampCarModel(CarModel& model);

// The nodes of a built model that the car's components drive.
struct CarModelParts {
  platform::SceneObject* body = nullptr;                      // tilts on launch and on shifts
  std::vector<platform::Handle<platform::Transform>> wheels;  // FL, FR, RL, RR
  std::vector<platform::Handle<platform::MeshShape>> tailLamps;
  std::vector<platform::Handle<platform::MeshShape>> headLamps;
  platform::Vec3 exhaustLeft, exhaustRight;  // the pipes' ends, in the car's space
  float roofHeight = 0;                      // above the road
};

// Builds the model below root (the car's root at road level, +z forwards). Meshes are kept
// among the runtime's resources under "model/<name>/...".
CarModelParts BuildCarModel(platform::Runtime& runtime, platform::SceneObject& root,
                            const CarModel& model, platform::Color paint, const std::string& name);

}  // namespace app
