#pragma once
// Runs dragrace-balance in-process with a command line, capturing what it prints.
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/BalanceTool.h"

namespace apptest {

struct BalanceRun {
  int status = 0;
  std::string out, err;
};

inline BalanceRun RunBalance(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  BalanceRun run;
  run.status = app::balance::BalanceMain(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace apptest
