#pragma once
// A PNG file read back for checks: pixels addressed with the origin at the bottom left, as
// the interface lays out.
#include <array>
#include <filesystem>
#include <vector>

#include "platform/core/Math.h"

namespace desktoptest {

using Rgb = std::array<int, 3>;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // top row first, as in the file

  Rgb At(int x, int y) const;
  bool AnyIn(platform::Rect r, bool (*pred)(Rgb)) const;
};

// An empty picture when the file cannot be read.
Picture LoadPicture(const std::filesystem::path& file);

}  // namespace desktoptest
