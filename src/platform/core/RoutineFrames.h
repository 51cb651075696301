#pragma once
// The memory of routines' coroutine frames, kept for the next routine once one ends: races
// start routines all the time (an ease, a fade, a pop-up's timer), and with the frames kept
// that takes no memory from the system once a few have run. Frames come in a few size classes;
// a frame larger than the largest comes from the system as usual.
#include <cstddef>

namespace platform::RoutineFrames {

void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;
// Makes `count` frames of every size class now (before a race), so even the first routines
// of one find their frames.
void Reserve(std::size_t count);

}  // namespace platform::RoutineFrames
