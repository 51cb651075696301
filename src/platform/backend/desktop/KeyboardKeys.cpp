/*
 * Turns an SDL key code into a fixed name: letters and digits are cut from constant strings, the
 * other keys picked by a switch. Every view returned points at static storage or is empty, so a
 * caller may keep it.
 */
#include "platform/backend/desktop/KeyboardKeys.h"

#include <SDL.h>

namespace platform {

std::string_view KeyName(int32_t key) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view kDigits = "0123456789";
  // SDL's letter codes follow ASCII without gaps, so the distance from SDLK_a is the index: SDLK_c
  // gives 2, hence "C".
  if (key >= SDLK_a && key <= SDLK_z) return kLetters.substr(static_cast<size_t>(key - SDLK_a), 1);
  // Keypad digits have codes outside this range and come back empty.
  if (key >= SDLK_0 && key <= SDLK_9) return kDigits.substr(static_cast<size_t>(key - SDLK_0), 1);
  switch (key) {
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_SPACE:
      return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Enter";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_TAB:
      return "Tab";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "Shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return "Ctrl";
    case SDLK_LALT:
    case SDLK_RALT:
      return "Alt";
    case SDLK_INSERT:
      return "Insert";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_HOME:
      return "Home";
    case SDLK_END:
      return "End";
    case SDLK_PAGEUP:
      return "PageUp";
    case SDLK_PAGEDOWN:
      return "PageDown";
    default:
      return {};
  }
}

}  // namespace platform
