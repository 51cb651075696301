/*
 * Defines the special members of RaceSetup and RaceOutcome in one place, all defaulted, so a new
 * copyable field needs no change here; the noexcept moves let a growing std::vector move its
 * elements instead of copying them.
 */
#include "app/balance/RaceTrial.h"

namespace app::balance {

RaceSetup::RaceSetup() = default;
RaceSetup::~RaceSetup() = default;
RaceSetup::RaceSetup(const RaceSetup&) = default;
RaceSetup::RaceSetup(RaceSetup&&) noexcept = default;
RaceSetup& RaceSetup::operator=(const RaceSetup&) = default;
RaceSetup& RaceSetup::operator=(RaceSetup&&) noexcept = default;

RaceOutcome::RaceOutcome() = default;
RaceOutcome::~RaceOutcome() = default;
RaceOutcome::RaceOutcome(const RaceOutcome&) = default;
RaceOutcome::RaceOutcome(RaceOutcome&&) noexcept = default;
RaceOutcome& RaceOutcome::operator=(const RaceOutcome&) = default;
RaceOutcome& RaceOutcome::operator=(RaceOutcome&&) noexcept = default;

}  // namespace app::balance
