/*
 * Builds clips from ready samples or from a maker that runs on first read; length needs only the
 * count.
 */
#include "platform/audio/AudioClip.h"

namespace platform {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      count_(samples.size()),
      data_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int frequency, size_t count, Maker make)
    : name_(std::move(name)), frequency_(frequency), count_(count), make_(std::move(make)) {}

void AudioClip::Make() const {
  data_.assign(count_, 0.0f);
  Maker make = std::move(make_);
  // Cleared before the call, so a read of data() during the making does not start it again.
  make_ = nullptr;
  make(data_, frequency_);
}

float AudioClip::length() const {
  return frequency_ > 0 ? static_cast<float>(count_) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace platform
