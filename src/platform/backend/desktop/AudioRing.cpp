/*
 * Passes samples between two threads without a lock. Each side advances only its own counter,
 * after it has finished with the samples, and reads the other's to learn how far it may go. The
 * counters run on unmasked, so a full ring and an empty one stay distinct.
 */
#include "platform/backend/desktop/AudioRing.h"

#include <algorithm>
#include <bit>

namespace platform {

AudioRing::AudioRing(int channels, size_t capacityFrames, size_t primeFrames)
    : channels_(std::max(channels, 1)) {
  const auto ch = static_cast<size_t>(channels_);
  capacity_ = std::bit_ceil(std::max<size_t>(capacityFrames, 1) * ch);
  // Positions wrap at a power of two; only whole frames of it are used, so the fill level
  // is always a whole number of frames.
  mask_ = capacity_ - 1;
  // Three channels and 100 frames: 300 samples round up to 512, of which 510 (170 frames) are
  // used.
  capacity_ = capacity_ / ch * ch;
  // A level above the capacity could never be reached, and the reader would stay silent.
  prime_ = std::min(primeFrames * ch, capacity_);
  samples_ = std::make_unique<float[]>(mask_ + 1);
}

size_t AudioRing::bufferedFrames() const {
  const size_t w = written_.load(std::memory_order_acquire);
  const size_t r = read_.load(std::memory_order_acquire);
  return (w - r) / static_cast<size_t>(channels_);
}

size_t AudioRing::Write(const float* interleaved, size_t frames) {
  const auto ch = static_cast<size_t>(channels_);
  const size_t w = written_.load(std::memory_order_relaxed);
  const size_t r = read_.load(std::memory_order_acquire);
  const size_t room = (capacity_ - (w - r)) / ch;
  const size_t n = std::min(frames, room) * ch;
  for (size_t i = 0; i < n; ++i) samples_[(w + i) & mask_] = interleaved[i];
  // Publishes the samples just copied; stored earlier, the reader could play slots not yet filled.
  written_.store(w + n, std::memory_order_release);
  return n / ch;
}

size_t AudioRing::Read(float* interleaved, size_t frames) {
  const auto ch = static_cast<size_t>(channels_);
  const size_t wanted = frames * ch;
  const size_t r = read_.load(std::memory_order_relaxed);
  const size_t w = written_.load(std::memory_order_acquire);
  const size_t available = w - r;
  // Tested only until playback starts; after that the level may fall below the priming mark.
  if (!primed_ && available < prime_) {
    std::fill(interleaved, interleaved + wanted, 0.0f);
    return 0;
  }
  primed_ = true;
  const size_t n = std::min(available, wanted);
  for (size_t i = 0; i < n; ++i) interleaved[i] = samples_[(r + i) & mask_];
  // Hands the slots back only after copying, so the writer cannot overwrite them first.
  read_.store(r + n, std::memory_order_release);
  if (n < wanted) {
    std::fill(interleaved + n, interleaved + wanted, 0.0f);
    underruns_.fetch_add((wanted - n) / ch, std::memory_order_relaxed);
    primed_ = false;  // ran dry: buffer up again before playing on
  }
  return n / ch;
}

}  // namespace platform
