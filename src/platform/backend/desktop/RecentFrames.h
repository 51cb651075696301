#pragma once
// The lengths of the recent frames, for the frame-time read-out: the median and the worst of
// those that ended within the last second. Fixed storage: recording a frame never allocates.
#include <array>
#include <cstddef>

namespace platform {

class RecentFrames {
 public:
  static constexpr size_t kCapacity = 2048;  // a second at well over a thousand frames

  struct Summary {
    double median = 0;  // seconds
    double worst = 0;
    int frames = 0;  // in the window
  };

  // A frame of `seconds` that ended at `now` (seconds on any steady clock).
  void Record(double now, double seconds);
  // Over the frames that ended within `window` seconds before `now`.
  Summary Summarise(double now, double window = 1.0) const;

 private:
  struct Entry {
    double end = 0;
    double length = 0;
  };
  std::array<Entry, kCapacity> entries_{};
  size_t next_ = 0;
  size_t count_ = 0;
  mutable std::array<double, kCapacity> scratch_{};
};

}  // namespace platform
