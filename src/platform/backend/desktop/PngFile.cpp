/*
 * Checks the frame's size, turns its rows over in a temporary copy and hands that to
 * stb_image_write, which is compiled in here as static functions.
 */
#include "platform/backend/desktop/PngFile.h"

#include <algorithm>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform {

bool WritePngBottomUp(const std::filesystem::path& file, int width, int height,
                      std::span<const uint8_t> rgba, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "there is no frame to write";
    return false;
  }
  const size_t row = static_cast<size_t>(width) * 4;
  // Counted in size_t, since the product could overflow an int. A longer span passes, and its tail
  // is ignored.
  if (rgba.size() < row * static_cast<size_t>(height)) {
    error = "the frame has fewer pixels than its size";
    return false;
  }
  std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With a height of 3, output row 0 comes from input row 2.
    const size_t from = static_cast<size_t>(height - 1 - y) * row;
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  }
  const std::string path = file.string();
  if (stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace platform
