/*
 * Judges by its text alone whether an address is a plain http or https one.
 */
#include "platform/backend/Backend.h"

namespace platform {

bool IsOpenableAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://")) {
    rest = address.substr(8);
  } else if (address.starts_with("http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  for (char c : address) {
    // Unsigned, or UTF-8 bytes above 0x7f could turn negative and be refused as control
    // characters.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  return true;
}

}  // namespace platform
