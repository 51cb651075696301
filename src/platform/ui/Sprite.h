#pragma once
// A named picture for images and button states; it may cut its pixels from a texture.
// Pictures carry no pixels: the desktop drawer paints a sprite as its shape in its colour.
#include <span>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/ui/Texture.h"

namespace platform {

// What the drawer paints for a sprite, inside the image's rectangle: the rectangle itself,
// or one of the interface's own symbols (kept to the rectangle's middle square, except the
// frame, which outlines the whole rectangle).
enum class SpriteShape { Rectangle, Padlock, Tick, Frame, Disc, Triangle };
std::span<const EnumName> EnumNames(SpriteShape);

class Sprite : public Asset {
 public:
  Sprite() = default;
  Sprite(std::string name_, Vec2 size_, Color color_ = Color::White())
      : name(std::move(name_)), size(size_), color(color_) {}

  std::string name;
  Vec2 size{};                   // pixels
  Color color = Color::White();  // what the desktop drawer paints in place of pixels
  Handle<Texture> texture;       // may be unset
  SpriteShape shape = SpriteShape::Rectangle;

  void Describe(Fields f) override {
    f("name", name)("size", size)("color", color)("texture", texture)("shape", shape);
  }
};

}  // namespace platform
