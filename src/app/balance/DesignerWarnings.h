#pragma once
// What a designer needs to hear about a content, from a sweep: upgrade stages that change
// nothing in a race, modes, cars and stages no level reaches, opponents that cannot be beaten
// with everything bought or that lose to the stock first car, perfect shifts that are slower
// than shifting before or past the band, with the nitro burning or without, bands a needle can jump
// over in one physics step, a good-start band that lies inside the perfect one, cars that cost more
// and are no faster, and a progression far from its target length.
#include <string>
#include <vector>

#include "app/balance/Sweep.h"

namespace app::balance {

struct WarningLimits {
  float minStageGain = 0.01f;  // each stage at least 1 % faster
  float minWinRate = 0.5f;     // "beatable": the typical driver wins at least half
  int minRacesToOwn = 30;      // the progression's target length
  int maxRacesToOwn = 60;
};

std::vector<std::string> DesignerWarnings(const GameContent& content, const SweepResult& sweep,
                                          const WarningLimits& limits);

// What the sweep shows of the drive rules themselves, which a content's numbers can only
// narrow: a gear that the rules make the next one outpull at every speed (without nitro, first
// gear), where shifting out of it before the perfect-shift band beats any perfect shift.
// Printed beside the warnings, not counted among them.
std::vector<std::string> DriveRuleNotes(const SweepResult& sweep);

// Display names used by the report and the warnings.
std::string ModeName(int mode);
std::string KindName(int kind);

}  // namespace app::balance
