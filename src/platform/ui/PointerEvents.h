#pragma once
// Press and release of an element as events (a pedal that is held rather than clicked).
// Every press is followed by exactly one release, also when the pointer has slid off the
// element or the element was hidden in between.
#include "platform/core/Event.h"
#include "platform/ui/PointerReceiver.h"

namespace platform {

class PointerEvents : public ComponentOf<PointerEvents, PointerReceiver> {
 public:
  static constexpr std::string_view kTypeName = "PointerEvents";

  Event<> onPress;
  Event<> onRelease;

  void OnPointerPress(const PointerData&) override { onPress.Invoke(); }
  void OnPointerRelease(const PointerData&) override { onRelease.Invoke(); }
};

}  // namespace platform
