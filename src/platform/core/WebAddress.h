#pragma once
// The one check every web address passes before it is opened, shared or shown: addresses come
// from content and settings, so nothing in one may run a program, reach a local file or
// control a terminal.
#include <string_view>

namespace platform {

// "http://" or "https://" (the scheme in any letter case) followed by a host; no spaces,
// control characters (C0, DEL or C1), quotes, backslashes or backticks anywhere.
bool IsWebAddress(std::string_view url);

}  // namespace platform
