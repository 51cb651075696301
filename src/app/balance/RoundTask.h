#pragma once
// Work that needs several rounds of races, each round depending on the last (a search, a
// career). Many such tasks advance together: each round's races of all tasks run side by side.
#include <vector>

#include "app/balance/RaceTrial.h"

namespace app::balance {

class RacePool;

class RoundTask {
 public:
  virtual ~RoundTask() = default;
  virtual bool done() const = 0;
  // The races of the next round; Take receives their outcomes in the same order.
  virtual std::vector<RaceSetup> NextRound() = 0;
  virtual void Take(const std::vector<RaceOutcome>& outcomes) = 0;
};

void RunRounds(RacePool& pool, const std::vector<RoundTask*>& tasks);

}  // namespace app::balance
