/*
 * Accepts a string as an http or https address in two stages: the scheme fixes where the host must
 * begin, then one pass over the bytes refuses the characters that are not allowed.
 */
#include "platform/core/WebAddress.h"

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

// U+0080 to U+009F in UTF-8: C2 80 to C2 9F.
bool IsC1Control(std::string_view url, size_t i) {
  // The length test comes before the second byte is read, so a C2 at the very end does not match.
  return static_cast<unsigned char>(url[i]) == 0xC2 && i + 1 < url.size() &&
         static_cast<unsigned char>(url[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(url[i + 1]) <= 0x9F;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  size_t host = 0;
  if (StartsWithNoCase(url, "https://")) {
    host = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    host = 7;
  } else {
    return false;
  }
  if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
  for (size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    if (IsC1Control(url, i)) return false;
  }
  return true;
}

}  // namespace platform
