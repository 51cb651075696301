#pragma once
// What the ideal driver's shift checks and the cars' bands tell of a content: perfect shifts
// that do not pay, bands a needle can jump over, missed-shift words that reach into the band, a
// robotic release band outside the perfect one and a good-start band that cannot be hit. The
// notes on the drive rules (DriveRuleNotes) are made here too.
#include <string>
#include <vector>

#include "app/balance/Sweep.h"

namespace app::balance {

void ShiftBandWarnings(const SweepResult& sweep, std::vector<std::string>& out);
void StartBandWarnings(const SweepResult& sweep, std::vector<std::string>& out);

}  // namespace app::balance
