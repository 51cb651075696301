#pragma once
// Runs batches of races side by side, one runtime per race and one thread per core. Every race
// is decided by its own setup (seeds included), so a batch gives the same outcomes whatever the
// number of threads.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "app/balance/RaceTrial.h"

namespace app::balance {

// The races' data folders: one temporary folder for a run of the tool, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class RacePool {
 public:
  // threads 0: one per core. The races' data folders go below scratchRoot, one per thread.
  RacePool(const GameContent& content, unsigned threads, std::filesystem::path scratchRoot);

  // The outcomes in the order of the setups.
  std::vector<RaceOutcome> Run(const std::vector<RaceSetup>& setups);

  unsigned threads() const { return threads_; }
  size_t racesRun() const { return racesRun_; }

 private:
  const GameContent& content_;
  unsigned threads_;
  std::filesystem::path scratchRoot_;
  size_t racesRun_ = 0;
};

}  // namespace app::balance
