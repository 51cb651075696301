/*
 * Stamps each impulse with the current game time and the source's settings, records it, and hands
 * it to the view module if present.
 */
#include "platform/view/ImpulseSource.h"

#include "platform/core/Runtime.h"
#include "platform/view/ViewModule.h"

namespace platform {

void ImpulseSource::GenerateImpulse(float force) {
  last_ = {force,   runtime().time().timeAsDouble(), direction.Normalized(), amplitude, frequency,
           duration};
  ++count_;
  if (auto* view = runtime().module<ViewModule>()) view->AddImpulse(last_);
}

}  // namespace platform
