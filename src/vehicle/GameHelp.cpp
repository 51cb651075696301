/*
 * Orders the two bounds before comparing, so IsBetween(5, 9, 2) holds.
 */
#include "vehicle/GameHelp.h"

#include <algorithm>

namespace game::GameHelp {

bool IsBetween(float value, float bound1, float bound2) {
  return value >= std::min(bound1, bound2) && value <= std::max(bound1, bound2);
}

}  // namespace game::GameHelp
