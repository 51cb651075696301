#pragma once
// The game's controls: the actions a key or a controller button can trigger, the keyboard key
// the player chose for each (stored with the other settings) and the controller's fixed
// buttons. The scenes bind each action to the buttons that carry it out (KeyMap.h).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio_text/StoredSettings.h"

namespace platform {
class Runtime;
}

namespace game::Controls {

// Action names, as the scenes bind them and the stored bindings name them.
inline constexpr std::string_view kGas = "gas";
inline constexpr std::string_view kShiftUp = "shiftUp";
inline constexpr std::string_view kShiftDown = "shiftDown";
inline constexpr std::string_view kNitro = "nitro";
inline constexpr std::string_view kPause = "pause";  // pause, resume, and back out of a page
inline constexpr std::string_view kConfirm = "confirm";
inline constexpr std::string_view kPrevious = "previous";
inline constexpr std::string_view kNext = "next";
inline constexpr std::string_view kRetry = "retry";

struct Action {
  std::string_view name;
  std::string_view label;       // localization key of its name on the controls page
  std::string_view defaultKey;  // the keyboard key of a fresh install
  // The controller's buttons; a button of two actions does the first one that has a button
  // to press on the screen (B is nitro in a race and back in the menu).
  std::array<std::string_view, 2> pad;
  // The pedal is held down with the key; every other action taps its button at key down.
  bool holds = false;
};

inline constexpr std::array<Action, 9> kActions{{
    {kGas, "control_gas", "W", {"PadRT", "PadA"}, true},
    {kShiftUp, "control_shift_up", "Up", {"PadRB", "PadUp"}},
    {kShiftDown, "control_shift_down", "Down", {"PadLB", "PadDown"}},
    {kNitro, "control_nitro", "Space", {"PadB", "PadX"}},
    {kPause, "control_pause", "Escape", {"PadStart", "PadB"}},
    {kConfirm, "control_confirm", "Enter", {"PadA", ""}},
    {kPrevious, "control_previous", "Left", {"PadLeft", ""}},
    {kNext, "control_next", "Right", {"PadRight", ""}},
    {kRetry, "control_retry", "R", {"PadY", ""}},
}};

// The stored-settings key of the chosen keys: text such as "gas=W,shiftUp=Up,...".
inline constexpr std::string_view kStoreKey = StoredSettings::kKeyBindings;

// The keyboard key of each action, in the order of kActions.
using KeyBindings = std::array<std::string, kActions.size()>;

KeyBindings Defaults();
std::optional<size_t> IndexOf(std::string_view action);

// Reads stored text: entries with an unknown action or key, or a key another action already
// has, are skipped with a warning; actions without an entry keep their default key. A result
// in which two actions would share a key falls back to the defaults.
KeyBindings Parse(std::string_view text, std::vector<std::string>* warnings = nullptr);
std::string Format(const KeyBindings& keys);

// Gives the action the key; an action that had it takes the action's old key in exchange, so
// every action keeps a key of its own. False when the name is not a keyboard key.
bool Assign(KeyBindings& keys, size_t action, std::string_view key);

// The controller's buttons of the action as the controls page shows them ("RT / A").
std::string PadCaption(const Action& action);

// The stored keys; the defaults when none are stored.
KeyBindings Load(platform::Runtime& runtime);
// Hands every action its keyboard key and its controller buttons.
void Apply(platform::Runtime& runtime, const KeyBindings& keys);
void Store(platform::Runtime& runtime, const KeyBindings& keys);
// Load, then Apply: each scene's interface holder does this when it is created.
void ApplyStored(platform::Runtime& runtime);

}  // namespace game::Controls
