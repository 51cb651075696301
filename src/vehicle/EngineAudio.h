#pragma once
// The static sound operations of the cars: the engine pitch a car aims for, a gear's pitch,
// and a new audio source under a node.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "vehicle/CarHelp.h"

namespace game {

class VehicleController;

namespace CarHelp {

// The engine pitch the car eases towards: its gear's pitch, lowered by 1.2 near the limiter
// (maxEngineSpeed) or while the car is more than one gear away from the gear its speed
// calls for (then the pitch of that predicted gear).
float CalculatePitch(const VehicleController& vehicleController, bool maxEngineSpeed);
// pitch = the gear's engine pitch.
void ChangePitch(const Gear& gear, float& pitch);
// A new object called name with an audio source, a child of parent at its origin.
platform::AudioSource& CreateAudioSourse(platform::Transform& parent, std::string name);

}  // namespace CarHelp
}  // namespace game
