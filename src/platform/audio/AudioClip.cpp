#include "platform/audio/AudioClip.h"

namespace platform {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)) {}

float AudioClip::length() const {
  return frequency_ > 0 ? static_cast<float>(data_.size()) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace platform
