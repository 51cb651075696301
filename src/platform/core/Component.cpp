/*
 * Passes a component's requests on to the runtime, reached through the owning object, with the
 * component itself as the key for its delayed calls and routines. Most of these functions
 * dereference owner_, so the component must be attached first. SetEnabled, WatchMoves and
 * isActiveAndEnabled check for a missing owner instead.
 */
#include "platform/core/Component.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }

// Before attachment only the flag changes, with no notification.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ != nullptr) runtime().NotifyEnabledChanged(*this);
}

// The early return counts each component at most once in its owner's moveWatchers_. A call before
// attachment is dropped, not remembered.
void Component::WatchMoves(bool on) {
  if (owner_ == nullptr || watchesMoves_ == on) return;
  watchesMoves_ = on;
  if (on)
    ++owner_->moveWatchers_;
  else
    --owner_->moveWatchers_;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
  runtime().ScheduleInvoke(*this, name, delay, -1.0f, std::move(fn));
}

// A negative period marks a single call, as in Invoke, so -0.5 is raised to 0 here.
void Component::InvokeRepeating(std::string_view name, float delay, float period,
                                std::function<void()> fn) {
  runtime().ScheduleInvoke(*this, name, delay, period < 0 ? 0 : period, std::move(fn));
}

void Component::InvokeMethod(std::string_view name, float delay, float period, MethodCall method) {
  runtime().ScheduleInvoke(*this, name, delay, period, nullptr, method);
}

// nullopt selects calls of every name.
void Component::CancelInvoke() { runtime().CancelInvokes(*this, std::nullopt); }
void Component::CancelInvoke(std::string_view name) { runtime().CancelInvokes(*this, name); }
bool Component::IsInvoking() const { return runtime().HasInvoke(*this, std::nullopt); }
bool Component::IsInvoking(std::string_view name) const { return runtime().HasInvoke(*this, name); }

RoutineId Component::StartRoutine(Routine routine) {
  return runtime().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { runtime().StopRoutine(*this, id); }
void Component::StopAllRoutines() { runtime().StopRoutines(*this); }
size_t Component::RunningRoutineCount() const { return runtime().RoutineCount(*this); }

}  // namespace platform
