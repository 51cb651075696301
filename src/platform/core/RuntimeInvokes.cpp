/*
 * Keeps the components' delayed calls in one list, in the order they were scheduled, and runs
 * those due once per frame on game time. Cancelling only marks an entry; RunInvokes erases marked
 * ones after its pass, so indexes stay valid while calls schedule or cancel others.
 */
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/Runtime.h"

namespace platform {

// The delayed and repeated calls of the components.

void Runtime::ScheduleInvoke(Component& owner, std::string_view name, float delay, float period,
                             std::function<void()> fn, MethodCall method) {
  PendingInvoke p;
  p.owner = Handle<Component>(owner);
  p.ownerKey = &owner;
  p.name = std::string(name);
  // A negative delay counts as 0.
  p.due = time_.timeAsDouble() + std::max(0.0f, delay);
  p.period = period;
  p.fn = std::move(fn);
  p.method = method;
  p.order = nextInvokeOrder_++;
  invokes_.push_back(std::move(p));
}

void Runtime::CancelInvokes(const Component& owner, std::optional<std::string_view> name) {
  for (auto& p : invokes_)
    if (p.ownerKey == &owner && (!name || p.name == *name)) p.cancelled = true;
}

bool Runtime::HasInvoke(const Component& owner, std::optional<std::string_view> name) const {
  for (const auto& p : invokes_)
    if (!p.cancelled && p.ownerKey == &owner && p.owner && (!name || p.name == *name)) return true;
  return false;
}

void Runtime::RunInvokes() {
  const uint64_t before = nextInvokeOrder_;
  const double now = time_.timeAsDouble();
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].order >= before) continue;  // scheduled during this pass
    if (invokes_[i].cancelled) continue;
    if (!invokes_[i].owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (invokes_[i].due > now + 1e-9) continue;
    if (invokes_[i].period < 0) {
      // Marked before the call, so HasInvoke no longer reports a one-time call while it runs.
      invokes_[i].cancelled = true;
    } else {
      // A period of 0 repeats every frame. With period 0.5 and due 1.0, a pass at 1.2 sets 1.5; a
      // pass at 1.7 finds 1.5 already past and sets 2.2, so missed repeats are dropped.
      invokes_[i].due += invokes_[i].period > 0 ? invokes_[i].period : time_.deltaTime_;
      if (invokes_[i].due <= now) invokes_[i].due = now + invokes_[i].period;
    }
    // Taken out for the call: it may schedule more invokes and move the vector.
    if (const MethodCall method = invokes_[i].method; method.call != nullptr) {
      method.call(*invokes_[i].owner, method);
      continue;
    }
    std::function<void()> fn = std::move(invokes_[i].fn);
    fn();
    // A repeating call comes again (unless it cancelled itself).
    if (!invokes_[i].cancelled) invokes_[i].fn = std::move(fn);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const PendingInvoke& p) { return p.cancelled; }),
                 invokes_.end());
}

}  // namespace platform
