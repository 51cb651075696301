#pragma once
// A texture image. The gauge needles turn through the rotation of their node: its z angle,
// in degrees counter-clockwise on screen, about the rectangle's pivot (ScreenRotationOf).
#include "platform/ui/Graphic.h"
#include "platform/ui/Texture.h"

namespace platform {

// The part of the texture shown, in fractions of the texture.
struct UvRect {
  float x = 0, y = 0, width = 1, height = 1;
  void Describe(Fields f) { f("x", x)("y", y)("width", width)("height", height); }
  Rect rect() const { return {x, y, width, height}; }
};

class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "RawImage";

  Handle<Texture> texture;
  UvRect uvRect;

  void Describe(Fields f) override {
    Graphic::Describe(f);
    f("texture", texture)("uvRect", uvRect);
  }
};

}  // namespace platform
