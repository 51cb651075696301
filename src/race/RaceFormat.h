#pragma once
// The number formats of the race screens, written into caller buffers so the race frame does
// not allocate.
#include <string_view>

namespace game {

// Whole number, rounded, at least two digits ("05", "12"; negative values keep their sign).
std::string_view FormatTwoDigits(float value, char (&buffer)[16]);
std::string_view FormatTwoDigits(float value, char (&buffer)[32]);
// The general float format: the shortest text that reads back as the same float ("12.5",
// "1000", "0.1").
std::string_view FormatGeneral(float value, char (&buffer)[32]);

}  // namespace game
