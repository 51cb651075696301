#pragma once
// Components that take pointer input. The interface module finds the topmost graphic under
// the pointer and hands each event to the nearest object, from that graphic up its parent
// chain, that carries a receiver for it; every receiver on that object gets the event.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct PointerData {
  Vec2 position{};  // screen pixels, origin at the bottom left
  int finger = 0;   // 0: the pointer; a held key presses with a finger of its own
};

class PointerReceiver : public Component {
 public:
  virtual void OnPointerPress(const PointerData&) {}
  // Delivered to the receivers that got the press, wherever the pointer is now.
  virtual void OnPointerRelease(const PointerData&) {}
  // The pointer moved while this receiver's press is held.
  virtual void OnPointerDrag(const PointerData&) {}
  // The pointer came over / left the receiver's object.
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
};

}  // namespace platform
