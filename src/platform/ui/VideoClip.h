#pragma once
// A video by name. Nothing is decoded: a clip is its length, frame rate and picture size,
// which is all a video player needs to run its clock and report frames.
#include <cstdint>
#include <string>

#include "platform/core/Runtime.h"

namespace platform {

class VideoClip : public Asset {
 public:
  VideoClip() = default;
  VideoClip(std::string name_, float length_, float frameRate_ = 30.0f)
      : name(std::move(name_)), length(length_), frameRate(frameRate_) {}

  std::string name;
  float length = 0;         // seconds
  float frameRate = 30.0f;  // frames per second
  int32_t width = 0;
  int32_t height = 0;
  Color color = Color::Black();  // what the desktop drawer shows in place of pictures

  int32_t frameCount() const {
    if (length <= 0 || frameRate <= 0) return 0;
    return static_cast<int32_t>(length * frameRate + 0.5f);
  }

  void Describe(Fields f) override {
    f("name", name)("length", length)("frameRate", frameRate)("width", width)("height", height)(
        "color", color);
  }
};

}  // namespace platform
