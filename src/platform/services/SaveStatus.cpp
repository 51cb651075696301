/*
 * Keeps at most one standing failure per file, under a mutex that each method takes. Failed adds
 * or updates it, Succeeded removes it, and changes() rises only when the list really changed.
 */
#include "platform/services/SaveStatus.h"

#include <algorithm>

namespace platform {

void SaveStatus::Succeeded(std::string_view file) {
  std::lock_guard lock(mutex_);
  const auto removed =
      std::erase_if(failures_, [file](const Failure& f) { return f.file == file; });
  if (removed > 0) ++changes_;
}

void SaveStatus::Failed(std::string_view file, int errorNumber, std::string detail) {
  std::lock_guard lock(mutex_);
  for (Failure& f : failures_) {
    if (f.file != file) continue;
    // A retry failing the same way leaves the counter alone.
    if (f.errorNumber == errorNumber && f.detail == detail) return;
    // Updated in place, so the file keeps its position in the list.
    f.errorNumber = errorNumber;
    f.detail = std::move(detail);
    ++changes_;
    return;
  }
  failures_.push_back({std::string(file), errorNumber, std::move(detail)});
  ++changes_;
}

std::vector<SaveStatus::Failure> SaveStatus::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

bool SaveStatus::failing() const {
  std::lock_guard lock(mutex_);
  return !failures_.empty();
}

uint64_t SaveStatus::changes() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

}  // namespace platform
