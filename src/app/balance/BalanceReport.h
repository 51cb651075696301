#pragma once
// The sweep's figures for a reader: a table on the terminal, every figure as CSV rows, and a
// chart of race time against money spent per car.
#include <ostream>
#include <string>
#include <vector>

#include "app/balance/Sweep.h"

namespace app::balance {

// notes: what the sweep shows of the drive rules (DriveRuleNotes), after the warnings.
void WriteTable(std::ostream& out, const std::string& contentName, const SweepResult& sweep,
                const std::vector<std::string>& warnings, const std::vector<std::string>& notes);

// Long form: one figure per row, "section,car,opponent,mode,kind,stage,figure,value".
void WriteCsv(std::ostream& out, const SweepResult& sweep);

// One panel per gearbox mode: the ideal race time along each car's cheapest-first upgrade path
// against the money spent on the car and its stages.
void WriteSvg(std::ostream& out, const SweepResult& sweep);

}  // namespace app::balance
