/*
 * Replaces control characters with visible hex escapes. One scan decides whether anything needs
 * escaping, and text without such characters is copied as is; both passes must apply the same
 * tests, or NeedsTerminalEscape would disagree with TerminalSafe.
 */
#include "platform/core/TerminalText.h"

namespace platform {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool IsControl(unsigned char c, bool keepNewlines) {
  return (c < 0x20 && c != '\t' && !(keepNewlines && c == '\n')) || c == 0x7f;
}

bool NeedsEscape(std::string_view text, bool keepNewlines) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsControl(c, keepNewlines)) return true;
    if (c == 0xc2 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80)
      return true;
  }
  return false;
}

}  // namespace

bool NeedsTerminalEscape(std::string_view text, bool keepNewlines) {
  return NeedsEscape(text, keepNewlines);
}

std::string TerminalSafe(std::string_view text, bool keepNewlines) {
  if (!NeedsEscape(text, keepNewlines)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsControl(c, keepNewlines)) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else if (c == 0xc2 && i + 1 < text.size() &&
               (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80) {
      // U+0080 to U+009F, the C1 controls, in UTF-8.
      const auto low = static_cast<unsigned char>(text[++i]);
      // After 0xc2 the second byte equals the code point, so its two digits suffice.
      out += "\\u00";
      out += kHex[low >> 4];
      out += kHex[low & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace platform
