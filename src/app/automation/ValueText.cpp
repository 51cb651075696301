/*
 * Writes values as the text scripts see, and compares such texts. Both sides of a comparison
 * arrive as text, so the formats here and the number parsing must agree: what FormatFloat writes,
 * ParseNumber has to read back.
 */
#include "app/automation/ValueText.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The whole text must be a finite number: "5s", "inf" and "nan" count as text.
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // from_chars takes no leading '+'; a written "+3" is still a number.
  if (text.front() == '+') text.remove_prefix(1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// Numbers are compared by size when both sides are numbers, so "10" is above "9" and "1.0" equals
// "1". Otherwise the texts are compared by character, and "10" is below "9a".
template <class Cmp>
bool Ordered(std::string_view a, std::string_view b, Cmp cmp) {
  double x = 0, y = 0;
  if (ParseNumber(a, x) && ParseNumber(b, y)) return cmp(x, y);
  // compare gives a negative, zero or positive int, so testing it against 0 carries the same
  // operator over to text.
  return cmp(a.compare(b), 0);
}

}  // namespace

std::string FormatInt(int64_t v) { return std::to_string(v); }

// to_chars gives the shortest text that reads back as the same float: 0.1f is "0.1", which then
// equals a written 0.1.
std::string FormatFloat(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FormatBool(bool v) { return v ? "true" : "false"; }

// No spaces, so a script can write 1,2.5,3 without quotes.
std::string FormatVec(const float* v, size_t count) {
  std::string s;
  for (size_t i = 0; i < count; ++i) {
    if (i) s += ',';
    s += FormatFloat(v[i]);
  }
  return s;
}

std::string FormatColor(const platform::Color& c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  return FormatVec(v, 4);
}

bool Compare(std::string_view a, CompareOp op, std::string_view b) {
  switch (op) {
    case CompareOp::Equal:
      return Ordered(a, b, [](auto x, auto y) { return x == y; });
    case CompareOp::NotEqual:
      return Ordered(a, b, [](auto x, auto y) { return x != y; });
    case CompareOp::Less:
      return Ordered(a, b, [](auto x, auto y) { return x < y; });
    case CompareOp::LessEqual:
      return Ordered(a, b, [](auto x, auto y) { return x <= y; });
    case CompareOp::Greater:
      return Ordered(a, b, [](auto x, auto y) { return x > y; });
    case CompareOp::GreaterEqual:
      return Ordered(a, b, [](auto x, auto y) { return x >= y; });
    // Works on the text even for numbers: 120 contains 2.
    case CompareOp::Contains:
      return a.find(b) != std::string_view::npos;
  }
  return false;
}

}  // namespace app
