// dragrace-balance: races the content headless and reports its balance (docs/balance.md).
#include <iostream>
#include <string>
#include <vector>

#include "app/balance/BalanceTool.h"

int main(int argc, char** argv) {
  return app::balance::BalanceMain(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                   std::cerr);
}
