#pragma once
// A named picture for images and button states; it may cut its pixels from a texture.
#include <string>

#include "platform/core/Runtime.h"
#include "platform/ui/Texture.h"

namespace platform {

class Sprite : public Asset {
 public:
  Sprite() = default;
  Sprite(std::string name_, Vec2 size_, Color color_ = Color::White())
      : name(std::move(name_)), size(size_), color(color_) {}

  std::string name;
  Vec2 size{};                   // pixels
  Color color = Color::White();  // what the desktop drawer paints in place of pixels
  Handle<Texture> texture;       // may be unset

  void Describe(Fields f) override {
    f("name", name)("size", size)("color", color)("texture", texture);
  }
};

}  // namespace platform
