#pragma once
// The keyboard's keys by the names of the key map (KeyMap.h).
#include <SDL.h>

#include <string_view>

namespace platform {

// The key map's name of what the keyboard reports; empty for keys the game does not know
// (left and right Shift, Ctrl and Alt count as one key each).
std::string_view KeyName(SDL_Keycode key);

}  // namespace platform
