#pragma once
// Whether the files of the data folder could be written. Every save reports here; a failure
// stands until a later save of the same file succeeds, so the game can tell the player that
// progress is held in memory only (nothing is dropped silently) and take the notice down once
// a retry works. Saves may report from another thread.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SaveStatus {
 public:
  struct Failure {
    std::string file;  // "GameData.json"
    int errorNumber;   // errno of the failed step (ENOSPC, EROFS, ...); 0 when unknown
    std::string detail;
  };

  void Succeeded(std::string_view file);
  void Failed(std::string_view file, int errorNumber, std::string detail);

  // The failures standing now, the oldest first.
  std::vector<Failure> failures() const;
  bool failing() const;
  // Counts every change of the failures, so a notice knows when to look again.
  uint64_t changes() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Failure> failures_;
  uint64_t changes_ = 0;
};

}  // namespace platform
