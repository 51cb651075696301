#pragma once
// The typical driver: a player who aims at the bands without hitting them every time. Each race
// draws the launch point across the perfect-start band and a little beyond, each shift point in
// the lower 60 % of the band that shifts (the light has just come on), a reaction time of 50 to
// 200 ms after the needle passes it, and the gear in which the nitro goes.
#include <cstdint>

#include "app/balance/ContentFacts.h"
#include "app/balance/DrivingPlan.h"

namespace app::balance {

DrivingPlan TypicalPlan(const ContentFacts& facts, const CarFacts& car, int mode, uint32_t seed);

}  // namespace app::balance
