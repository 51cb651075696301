#pragma once
// The game's two music loops, made in code like its other sounds: a relaxed one for the
// menus and a driving one for the races. Each is a whole number of bars long and ends where
// it begins, so it loops without a seam.
#include <vector>

namespace platform {

// Mono samples at rate.
std::vector<float> MenuMusicLoop(int rate);
std::vector<float> RaceMusicLoop(int rate);

}  // namespace platform
