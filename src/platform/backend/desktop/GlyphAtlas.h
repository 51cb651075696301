#pragma once
// One texture for the whole interface: the glyphs of its texts side by side (one byte of
// coverage a texel) and a white patch that plain shapes sample, so that a screen full of
// panels, buttons and labels is a single draw. Glyphs go in once, the first time they are
// drawn, and stay; a full atlas starts over.
#include <vector>

#include "platform/backend/desktop/GlObjects.h"
#include "platform/core/Math.h"

namespace platform {

// Places rectangles in rows ("shelves") on a square: each row as tall as the first rectangle
// that opened it, rectangles of about that height sharing it left to right.
class ShelfPacker {
 public:
  explicit ShelfPacker(int size, int reservedHeight = 0) : size_(size), reserved_(reservedHeight) {
    Clear();
  }
  // The top-left corner for a width x height rectangle (a texel of gap kept on every side);
  // false when it does not fit any more.
  bool Place(int width, int height, int& x, int& y);
  void Clear();
  int size() const { return size_; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  int size_;
  int reserved_;  // rows at the top kept for something else
  int nextY_ = 0;
  std::vector<Shelf> shelves_;
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;

  // Needs a current context.
  void Init();
  GLuint texture() const { return texture_.get(); }
  // Where plain shapes sample: the middle of the white patch.
  Vec2 white() const { return white_; }
  // Room for a width x height image, its corners in texture coordinates; false when full.
  bool Place(int width, int height, int& x, int& y) { return packer_.Place(width, height, x, y); }
  // Coverage rows from the top, width x height bytes, into the texels at x, y.
  void Upload(int x, int y, int width, int height, const unsigned char* alpha);
  // Forgets every glyph (the white patch stays); the texels are overwritten as glyphs return.
  void Clear() { packer_.Clear(); }
  float ToU(int x) const { return static_cast<float>(x) / kSize; }

 private:
  static constexpr int kWhitePatch = 4;
  ShelfPacker packer_{kSize, kWhitePatch};
  GlTexture texture_;
  Vec2 white_;
};

}  // namespace platform
