#pragma once
// Writes pixels as a PNG file (the screenshot command).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// rgba: width x height pixels of four bytes, rows from the bottom up (as the graphics library
// reads them back); the file has them top down. False with a message when it cannot write.
bool WritePngBottomUp(const std::filesystem::path& file, int width, int height,
                      std::span<const uint8_t> rgba, std::string& error);

}  // namespace platform
