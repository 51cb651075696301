/*
 * Turns floats into text inside the caller's buffer and returns a view of it, so the view holds
 * only while that buffer lives and is not rewritten.
 */
#include "race/RaceFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

namespace {
template <size_t N>
std::string_view TwoDigits(float value, char (&buffer)[N]) {
  // Rounded as the whole-seconds display rounds; the sign stays in front of the digits.
  const double rounded = std::nearbyint(static_cast<double>(value));
  // The sign would count towards the width of two, so it is written apart: -3.6 rounds to -4 and
  // gives "-04", not "-4".
  const int n = rounded < 0 ? std::snprintf(buffer, N, "-%02.0f", -rounded)
                            : std::snprintf(buffer, N, "%02.0f", rounded);
  // snprintf returns the length the full text needs, even when cut short, hence the cap at N - 1.
  return {buffer, n < 0 ? 0 : std::min(static_cast<size_t>(n), N - 1)};
}
}  // namespace

std::string_view FormatTwoDigits(float value, char (&buffer)[16]) {
  return TwoDigits(value, buffer);
}
std::string_view FormatTwoDigits(float value, char (&buffer)[32]) {
  return TwoDigits(value, buffer);
}

std::string_view FormatGeneral(float value, char (&buffer)[32]) {
  // to_chars writes no terminator; only result.ptr marks the end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

}  // namespace game
