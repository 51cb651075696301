#pragma once
// A sound asset: mono float samples at a sample rate, loaded or made by name. A clip may be
// made on demand: its length is known at once, its samples are made the first time they are
// read (when the clip is first heard), so a run without sound never makes them.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace platform {

class AudioClip : public Asset {
 public:
  using Maker = std::function<void(std::span<float> out, int frequency)>;

  AudioClip() = default;
  AudioClip(std::string name, int frequency, std::vector<float> samples);
  // `count` samples that `make` fills in when they are first read.
  AudioClip(std::string name, int frequency, size_t count, Maker make);

  const std::string& name() const { return name_; }
  // Samples per second.
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(count_); }
  // Seconds.
  float length() const;
  std::span<const float> data() const {
    if (make_) Make();
    return data_;
  }
  // Whether the samples exist yet.
  bool made() const { return !make_; }

  // The sample data is binary content, not a described field.
  void Describe(Fields f) override { f("name", name_)("frequency", frequency_); }

 private:
  void Make() const;

  std::string name_;
  int frequency_ = 44100;
  size_t count_ = 0;
  mutable std::vector<float> data_;
  mutable Maker make_;
};

}  // namespace platform
