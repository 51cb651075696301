#pragma once
// The game's page in the store, opened by the rating prompt and the menu's rate button.
#include <string_view>

namespace platform {
class Runtime;
}

namespace game::StorePage {

// Opens the page in the browser or store. False when nothing was opened; the log then says
// why (no address set, not a web address, no program that opens it). The caller tells the
// player.
bool Open(platform::Runtime& runtime, std::string_view address);

}  // namespace game::StorePage
