#pragma once
// The second sound switch and the vibration switch of the settings screen.
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class Setting : public platform::ComponentOf<Setting> {
 public:
  static constexpr std::string_view kTypeName = "Setting";
  static constexpr std::string_view KEY_VIBRATION = "drag_racing_vibration";
  static constexpr std::string_view KEY_SOUND = "drag_racing_sound";

  // Each true when its stored int is 1 (absent counts as 1).
  static bool Sound(const platform::Runtime& runtime);
  static void SetSound(const platform::Runtime& runtime, bool on);
  static bool Vibration(const platform::Runtime& runtime);
  static void SetVibration(const platform::Runtime& runtime, bool on);

  // Flips the switch and mutes (or restores) the master volume; returns the new value.
  bool ToggleSound();
  bool ToggleVibration();
};

}  // namespace game
