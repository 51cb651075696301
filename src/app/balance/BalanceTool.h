#pragma once
// dragrace-balance as a function: the sweep over a content folder, the report and the
// warnings. Returns the exit status (0 no warning, 1 warnings, 2 a usage error or invalid
// content).
#include <ostream>
#include <string>
#include <vector>

#include "app/balance/BalanceCommandLine.h"

namespace app::balance {

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);
int BalanceMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app::balance
