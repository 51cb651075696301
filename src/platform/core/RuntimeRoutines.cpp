/*
 * Keeps the list of running coroutines and drives them. StartRoutine runs a routine to its first
 * wait, RegisterWait notes when that wait is over, and RunRoutines resumes those that are due.
 * Stopping only marks entries and frees their frames; the entries leave the list at the end of
 * RunRoutines, so indices hold during its walk.
 */
#include <utility>

#include "platform/core/RoutineFrames.h"
#include "platform/core/Runtime.h"

namespace platform {

// The routines of the components: started, resumed when their wait is over, stopped.

void Runtime::RegisterWait(RunningRoutine& r) {
  auto& pr = r.coro.promise();
  // Renewed after each resume: a routine that waits again in frame 10 is due from frame 11.
  r.startedFrame = time_.frameCount_;
  if (pr.wait == WaitKind::Seconds) r.waitUntilTime = time_.timeAsDouble() + pr.amount;
  if (pr.wait == WaitKind::RealSeconds) r.waitUntilTime = time_.unscaledTimeAsDouble() + pr.amount;
}

bool Runtime::ResumeRoutine(RunningRoutine& r) {
  // Returns false when the routine has ended.
  const uint64_t id = r.id;
  r.running = true;
  r.coro.resume();
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [id](const RunningRoutine& x) { return x.id == id; });
  it->running = false;
  if (it->coro.done() || it->stopped) {
    ReleaseRoutine(*it);
    return false;
  }
  RegisterWait(*it);
  return true;
}

void Runtime::ReleaseRoutine(RunningRoutine& r) {
  r.stopped = true;
  // A routine that stops itself is still executing, and its frame must not be destroyed under it.
  // It is only marked here, and ResumeRoutine releases it once control returns.
  if (r.coro && !r.running) {
    r.coro.destroy();
    r.coro = nullptr;
  }
}

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  RunningRoutine r;
  r.owner = Handle<Component>(owner);
  // Serves for comparison only; the handle above tells whether the owner still exists.
  r.ownerKey = &owner;
  r.coro = routine.Release();
  r.id = nextRoutineId_++;
  r.startedFrame = time_.frameCount_;
  routines_.push_back(std::move(r));
  // Runs at once up to its first wait.
  RunningRoutine& added = routines_.back();
  uint64_t id = added.id;
  ResumeRoutine(added);
  return RoutineId{id};
}

void Runtime::StopRoutine(const Component& owner, RoutineId id) {
  for (auto& r : routines_)
    if (r.ownerKey == &owner && r.id == id.value) ReleaseRoutine(r);
}

void Runtime::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.ownerKey == &owner) ReleaseRoutine(r);
}

size_t Runtime::RoutineCount(const Component& owner) const {
  size_t n = 0;
  for (const auto& r : routines_)
    if (r.ownerKey == &owner && !r.stopped) ++n;
  return n;
}

void Runtime::RunRoutines() {
  const uint64_t before = nextRoutineId_;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = routines_[i];
    // Routines started during this pass have ids from before upwards and have already run to their
    // first wait.
    if (r.id >= before || r.stopped || !r.coro) continue;
    if (!r.owner) {
      ReleaseRoutine(r);
      continue;
    }
    auto& pr = r.coro.promise();
    bool ready = false;
    switch (pr.wait) {
      case WaitKind::None:
      case WaitKind::NextFrame:
        ready = time_.frameCount_ > r.startedFrame;
        break;
      case WaitKind::Seconds:
        // The margin absorbs rounding: a clock at 2.4999999999 counts as having reached 2.5.
        ready = time_.timeAsDouble() + 1e-9 >= r.waitUntilTime;
        break;
      case WaitKind::RealSeconds:
        ready = time_.unscaledTimeAsDouble() + 1e-9 >= r.waitUntilTime;
        break;
      case WaitKind::Until:
        ready = !pr.until || pr.until();
        break;
    }
    // Indexed afresh, as the condition may have grown the list and invalidated r.
    if (ready) ResumeRoutine(routines_[i]);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RunningRoutine& r) { return r.coro == nullptr; }),
                  routines_.end());
}

}  // namespace platform
