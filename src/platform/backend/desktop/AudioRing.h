#pragma once
// The hand-over of mixed sound from the main thread to the audio device's thread: a
// single-producer, single-consumer ring of interleaved float samples. The main thread writes
// what it mixed at the end of a frame; the device callback reads what it needs. Neither side
// blocks or allocates, and the device thread never sees a scene object.
//
// The reader starts (and, after running dry, restarts) only once a priming level is buffered,
// so a frame that arrives a little late costs a short silence once rather than a crackle on
// every device period.
#include <atomic>
#include <cstddef>
#include <memory>

namespace platform {

class AudioRing {
 public:
  // capacityFrames is rounded up to a power of two; primeFrames is clamped to the capacity.
  AudioRing(int channels, size_t capacityFrames, size_t primeFrames);

  int channels() const { return channels_; }
  size_t capacityFrames() const { return capacity_ / static_cast<size_t>(channels_); }

  // Producer side. Writes as many whole frames as fit; the rest is dropped (the device
  // is behind: adding latency would only make it worse). Returns the frames written.
  size_t Write(const float* interleaved, size_t frames);
  // Frames buffered and not yet read (either side may ask).
  size_t bufferedFrames() const;
  // Frames the producer may still write.
  size_t freeFrames() const { return capacityFrames() - bufferedFrames(); }

  // Consumer side. Always fills all `frames` frames of out: buffered sound first, silence
  // for the rest. Returns the frames of sound it gave.
  size_t Read(float* interleaved, size_t frames);
  // Frames the consumer had to fill with silence after it had started playing.
  size_t underrunFrames() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  int channels_;
  size_t capacity_;  // samples, a power of two
  size_t mask_;
  size_t prime_;  // samples
  std::unique_ptr<float[]> samples_;
  // Running sample counters; their difference is the fill level.
  std::atomic<size_t> written_{0};
  std::atomic<size_t> read_{0};
  std::atomic<size_t> underruns_{0};
  bool primed_ = false;  // consumer-only
};

}  // namespace platform
