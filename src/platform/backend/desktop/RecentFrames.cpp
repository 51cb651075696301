/*
 * Keeps frame lengths in a ring where a full buffer loses its oldest entry, and summarises them
 * from the newest back.
 */
#include "platform/backend/desktop/RecentFrames.h"

#include <algorithm>

namespace platform {

void RecentFrames::Record(double now, double seconds) {
  entries_[next_] = {now, seconds};
  next_ = (next_ + 1) % kCapacity;
  count_ = std::min(count_ + 1, kCapacity);
}

RecentFrames::Summary RecentFrames::Summarise(double now, double window) const {
  size_t n = 0;
  for (size_t i = 0; i < count_; ++i) {
    // The newest entry sits just before next_; adding kCapacity first keeps the unsigned sum from
    // wrapping.
    const Entry& e = entries_[(next_ + kCapacity - 1 - i) % kCapacity];
    if (now - e.end > window) break;  // older ones lie further back still
    scratch_[n++] = e.length;
  }
  Summary s;
  s.frames = static_cast<int>(n);
  if (n == 0) return s;
  const auto begin = scratch_.begin(), end = scratch_.begin() + static_cast<std::ptrdiff_t>(n);
  s.worst = *std::max_element(begin, end);
  const auto middle = begin + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(begin, middle, end);
  s.median = *middle;
  // For lengths 1, 2, 3, 4 the middle is 3 and the largest before it 2, giving 2.5.
  if (n % 2 == 0) s.median = (s.median + *std::max_element(begin, middle)) / 2;
  return s;
}

}  // namespace platform
