#pragma once
// The game's two music loops, made in code like its other sounds: a relaxed one for the
// menus and a driving one for the races. Each is a whole number of bars long and ends where
// it begins, so it loops without a seam.
#include <span>

namespace platform {

// Eight bars at 96 and at 132 beats a minute.
inline constexpr float kMenuMusicSeconds = 8 * 4 * 60.0f / 96.0f;
inline constexpr float kRaceMusicSeconds = 8 * 4 * 60.0f / 132.0f;

// Mono samples at rate into out, which holds the loop's length.
void MenuMusicLoop(std::span<float> out, int rate);
void RaceMusicLoop(std::span<float> out, int rate);

}  // namespace platform
