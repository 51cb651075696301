#pragma once
// A picture by name. There is no pixel data: the desktop drawer paints a texture as a
// flat rectangle in its colour, which is enough to tell the screens apart.
#include <cstdint>
#include <string>

#include "platform/core/Runtime.h"

namespace platform {

class Texture : public Asset {
 public:
  Texture() = default;
  Texture(std::string name_, int32_t width_, int32_t height_, Color color_ = Color::White())
      : name(std::move(name_)), width(width_), height(height_), color(color_) {}

  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  Color color = Color::White();

  void Describe(Fields f) override {
    f("name", name)("width", width)("height", height)("color", color);
  }
};

}  // namespace platform
