/*
 * Defaults the special members of PathPoint and SweepResult out of line; PathPoint gets both
 * copies and moves here, SweepResult moves only, so handing one on takes std::move.
 */
#include "app/balance/Sweep.h"

namespace app::balance {

PathPoint::PathPoint() = default;
PathPoint::~PathPoint() = default;
PathPoint::PathPoint(const PathPoint&) = default;
PathPoint::PathPoint(PathPoint&&) noexcept = default;
PathPoint& PathPoint::operator=(const PathPoint&) = default;
PathPoint& PathPoint::operator=(PathPoint&&) noexcept = default;

SweepResult::SweepResult() = default;
SweepResult::~SweepResult() = default;
SweepResult::SweepResult(SweepResult&&) noexcept = default;
SweepResult& SweepResult::operator=(SweepResult&&) noexcept = default;

}  // namespace app::balance
