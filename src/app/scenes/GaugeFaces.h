#pragma once
// The faces of the racing screen's round gauges, built behind their needles once the screen is
// laid out: the launch gauge and every dashboard's tachometer get a dial with ticks and
// numbers for the engine's revs over the needle's range, a red zone at full scale, and the
// bands to aim for in the accent colour, where the content's ranges put them. The speed
// read-out (with its unit) and the gear move onto the tachometer's face; the shift lights
// become lamps over the dials where they have no look of their own.
#include "ui/ColourSafeGauges.h"
#include "ui/GameUI.h"

namespace app {

// Needle angles of the gauges come from the racing screen's and the dashboards' ranges; safe
// gets the bands and shapes of the colour-safe look.
void AddGaugeFaces(game::UIHelp::GameUI& screen, game::ColourSafeGauges& safe);

}  // namespace app
