/*
 * Packs glyph images into rows of one square texture and uploads their coverage. A caller asks for
 * a place first, then uploads at the corner it got. Clearing resets only the packer, so the
 * texture and its white patch survive.
 */
#include "platform/backend/desktop/GlyphAtlas.h"

#include <vector>

namespace platform {

namespace {

// A row takes rectangles up to this much shorter than itself before another row opens.
constexpr float kShelfSlack = 0.75f;
constexpr int kGap = 1;  // texels between glyphs, so that filtering never reaches a neighbour

}  // namespace

void ShelfPacker::Clear() {
  shelves_.clear();
  // With 4 rows reserved, the first shelf starts at y = 5.
  nextY_ = reserved_ > 0 ? reserved_ + kGap : 0;
}

bool ShelfPacker::Place(int width, int height, int& x, int& y) {
  if (width <= 0 || height <= 0) return false;
  const int w = width + kGap, h = height + kGap;
  for (Shelf& s : shelves_) {
    // A 20-high rectangle opens a shelf of 21, which then takes heights 15 to 20; one of 14 needs
    // 15, below 15.75, and goes elsewhere.
    if (h > s.height || static_cast<float>(h) < static_cast<float>(s.height) * kShelfSlack)
      continue;
    if (s.x + w > size_) continue;
    x = s.x;
    y = s.y;
    s.x += w;
    return true;
  }
  // On failure x and y stay untouched.
  if (nextY_ + h > size_ || w > size_) return false;
  shelves_.push_back({nextY_, h, w});
  x = 0;
  y = nextY_;
  nextY_ += h;
  return true;
}

void GlyphAtlas::Init() {
  texture_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  // Cleared to no coverage, so a gap between glyphs samples as nothing.
  const std::vector<unsigned char> empty(static_cast<size_t>(kSize) * kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
  const std::vector<unsigned char> white(kWhitePatch * kWhitePatch, 255);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhitePatch, kWhitePatch, GL_RED, GL_UNSIGNED_BYTE,
                  white.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // This is 2 / 2048, two texels in, so linear filtering blends only white texels.
  const float middle = static_cast<float>(kWhitePatch) * 0.5f / kSize;
  white_ = {middle, middle};
}

void GlyphAtlas::Upload(int x, int y, int width, int height, const unsigned char* alpha) {
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  // Rows are tightly packed bytes; at the default alignment of 4, a 13-wide glyph would be read as
  // 16 bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, alpha);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace platform
