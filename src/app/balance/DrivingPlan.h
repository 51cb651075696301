#pragma once
// What the balance tool's driver of the player's car does in one race: where it holds the
// needle on the launch gauge, at which needle angle it shifts up out of each gear, when it
// fires the nitro and how long it takes to react. The ideal and the typical driver are both
// plans; the opponent always drives by its own rules.
#include <vector>

namespace app::balance {

struct DrivingPlan {
  // Needle angle of the launch gauge the driver holds until the green light.
  float launchAim = 0;
  // Per gear being left (index 0 = first gear): the dashboard needle angle at which the driver
  // shifts up; the full-scale angle shifts at the limiter. Gears past the list shift at full
  // scale.
  std::vector<float> shiftAim;
  // The nitro fires once the car drives in this gear (0: right after the launch); -1: never.
  int nitroGear = -1;
  // Seconds between the needle passing the aim and the tap.
  float reaction = 0;
  // Lets go of the robotic gas early enough for the release (judged a step later) to land in
  // the band.
  bool anticipate = false;
};

// What the driver of a race saw of one gear: its up-shift out of it, and how fast the needle
// moved in it with the nitro burning and without.
struct GearSeen {
  bool left = false;          // a tap or a robotic release shifted up out of the gear
  float shiftNeedle = 0;      // the needle angle that shift was judged on
  bool shiftOnNitro = false;  // the nitro burned at the shift
  // The needle's largest move towards full scale on the gas between two chances to shift, in
  // degrees: two frames the driver sees (at most one physics step apart from 50 frames a second
  // on), in the automatic mode one physics step.
  float stepOnNitro = 0;
  float stepOffNitro = 0;
};

}  // namespace app::balance
