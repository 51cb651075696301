#pragma once
// A sound asset: mono float samples at a sample rate, loaded or made by name.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace platform {

class AudioClip : public Asset {
 public:
  AudioClip() = default;
  AudioClip(std::string name, int frequency, std::vector<float> samples);

  const std::string& name() const { return name_; }
  // Samples per second.
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(data_.size()); }
  // Seconds.
  float length() const;
  std::span<const float> data() const { return data_; }

  // The sample data is binary content, not a described field.
  void Describe(Fields f) override { f("name", name_)("frequency", frequency_); }

 private:
  std::string name_;
  int frequency_ = 44100;
  std::vector<float> data_;
};

}  // namespace platform
