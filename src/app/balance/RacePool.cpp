/*
 * Spreads a batch of races over worker threads that draw setup indices from one atomic counter, so
 * a thread with short races simply takes more of them. Each worker reuses its own numbered folder
 * below the scratch root, which keeps races running at the same time out of each other's files.
 */
#include "app/balance/RacePool.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

namespace app::balance {

ScratchFolder::ScratchFolder() {
  // mkdtemp writes the unique name over the X's, hence the writable string.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "dragrace-balance-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

RacePool::RacePool(const GameContent& content, unsigned threads, std::filesystem::path scratchRoot)
    : content_(content),
      threads_(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency())),
      scratchRoot_(std::move(scratchRoot)) {}

std::vector<RaceOutcome> RacePool::Run(const std::vector<RaceSetup>& setups) {
  std::vector<RaceOutcome> outcomes(setups.size());
  std::atomic<size_t> next{0};
  auto work = [&](unsigned worker) {
    const std::filesystem::path folder = scratchRoot_ / std::to_string(worker);
    // Each index is handed out once, so the threads write to different elements and need no lock.
    for (size_t i = next++; i < setups.size(); i = next++) {
      outcomes[i] = RunRace(content_, setups[i], folder);
    }
  };
  const unsigned count = static_cast<unsigned>(std::min<size_t>(threads_, setups.size()));
  {
    // The jthreads join at the end of this block, before the outcomes are read. The calling thread
    // is worker 0, so the loop starts at 1.
    std::vector<std::jthread> workers;
    for (unsigned w = 1; w < count; ++w) workers.emplace_back(work, w);
    work(0);
  }
  racesRun_ += setups.size();
  return outcomes;
}

}  // namespace app::balance
