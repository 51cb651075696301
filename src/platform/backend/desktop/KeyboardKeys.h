#pragma once
// The keyboard's keys by the names of the key map (KeyMap.h).
#include <cstdint>
#include <string_view>

namespace platform {

// The key map's name of what the keyboard reports; empty for keys the game does not know
// (left and right Shift, Ctrl and Alt count as one key each).
// key: SDL's key code (SDL_Keycode).
std::string_view KeyName(int32_t key);

}  // namespace platform
