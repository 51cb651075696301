// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include "support/Picture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace desktoptest {

Rgb Picture::At(int x, int y) const {
  // Rows are stored from the top, so y is flipped: in a 10 x 4 picture, At(2, 0) reads row 3, byte
  // (3 * 10 + 2) * 4 = 128. x and y must lie inside the picture.
  const size_t i =
      (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
      4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

bool Picture::AnyIn(platform::Rect r, bool (*pred)(Rgb)) const {
  // Edges are truncated and the upper one is excluded: y 1.5 with height 2 checks rows 1 and 2.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (pred(At(x, y))) return true;
  return false;
}

Picture LoadPicture(const std::filesystem::path& file) {
  Picture p;
  int n = 0;
  // The final 4 asks for RGBA whatever the file holds, which At() relies on.
  unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &n, 4);
  if (data == nullptr) return {};
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  stbi_image_free(data);
  return p;
}

}  // namespace desktoptest

#endif  // DRAGRACE_HAS_DESKTOP
