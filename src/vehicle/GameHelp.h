#pragma once
// Shared helpers of the vehicle, the race and the menu. GameHelp is a namespace so that each
// subsystem adds its own members in its own header (the progress records live in progress/).
#include "platform/core/Event.h"

namespace game::GameHelp {

// Inclusive range test of every needle band: both bounds count and their order does not.
bool IsBetween(float value, float bound1, float bound2);

// A parameterless event whose listeners come from the content; the race and menu
// controllers expose their events with it.
class DragRaceEvent : public platform::PersistentEvent {};

}  // namespace game::GameHelp
