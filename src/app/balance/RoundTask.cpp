/*
 * Drives many tasks at once by joining the next round of each unfinished task into one batch for
 * the pool. The outcomes return in batch order, so the stored counts are enough to cut them up
 * again.
 */
#include "app/balance/RoundTask.h"

#include "app/balance/RacePool.h"

namespace app::balance {

void RunRounds(RacePool& pool, const std::vector<RoundTask*>& tasks) {
  for (;;) {
    std::vector<RaceSetup> batch;
    std::vector<std::pair<RoundTask*, size_t>> taking;
    for (RoundTask* task : tasks) {
      if (task->done()) continue;
      std::vector<RaceSetup> round = task->NextRound();
      taking.emplace_back(task, round.size());
      batch.insert(batch.end(), round.begin(), round.end());
    }
    // Tests for tasks, not races: a task whose round is empty still gets its Take and can move on.
    if (taking.empty()) return;
    const std::vector<RaceOutcome> outcomes = pool.Run(batch);
    auto at = outcomes.begin();
    for (auto [task, count] : taking) {
      // With rounds of 5 and 3 races, the first task takes outcomes 0 to 4 and the second 5 to 7.
      task->Take({at, at + static_cast<ptrdiff_t>(count)});
      at += static_cast<ptrdiff_t>(count);
    }
  }
}

}  // namespace app::balance
