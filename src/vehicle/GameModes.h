#pragma once
// The gearbox mode of the next race. Only the modes page changes it; it is not stored
// between runs, so every program start begins in MANUAL.

namespace game {

class GameModes {
 public:
  GameModes() = delete;

  // The car accelerates by itself; the player shifts with the gear buttons.
  static constexpr int MANUAL = 1;
  // The car accelerates while the gas is held; releasing it in a narrow band shifts up.
  static constexpr int ROBOTIC = 2;
  // The car accelerates while the gas is held and shifts up by itself in the perfect band.
  static constexpr int AUTOMATIC = 3;

  // Per thread, like every class-wide state of the game: the game runs on one thread, the
  // balance tool runs whole races side by side, one per thread.
  static inline thread_local int selectedMode = MANUAL;

  static void setMode(int mode) { selectedMode = mode; }
  static int getMode() { return selectedMode; }
};

}  // namespace game
