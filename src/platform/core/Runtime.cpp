/*
 * Drives components through their life and through each frame. Three flags on a component carry
 * its state: created_ and started_ are set once, while enableNotified_ is true from just before
 * OnEnable until just before OnDisable. Enlist and Delist follow enableNotified_, so the per-phase
 * lists that RunFrame walks hold the enabled components. Objects and components queued for
 * destruction, and a requested scene load, wait for EndOfFrame, after the last calls of the frame.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <utility>

#include "platform/core/RoutineFrames.h"

namespace platform {

Runtime::Runtime()
    : templates_(*this, "Templates", -1, SceneKind::Templates),
      survivors_(*this, "Survivors", -1, SceneKind::Survivors),
      active_(std::make_unique<Scene>(*this, "", -1, SceneKind::Loaded)) {
  invokes_.reserve(64);
  routines_.reserve(64);
  // Four frames in each of the five size classes, less what the shared pool already holds.
  RoutineFrames::Reserve(4);
  destroyQueue_.reserve(64);
  componentDestroyQueue_.reserve(16);
}

uint64_t Runtime::TakeSceneOrder(SceneKind kind) {
  // The survivors come after the active scene in every list.
  constexpr uint64_t kSurvivorBit = uint64_t{1} << 43;
  // The counter fills the low bits, so a survivor numbered 5 gets 2^43 + 5 and sorts after an
  // active object numbered 900.
  return nextSceneOrder_++ | (kind == SceneKind::Survivors ? kSurvivorBit : 0);
}

Runtime::~Runtime() {
  // Scenes go first, while the modules their components talk to still exist.
  Close();
  UnloadActiveScene();
  // A coroutine handle does not free its frame when it goes away, so each frame is destroyed by
  // hand before the list is cleared.
  for (auto& r : routines_)
    if (r.coro) r.coro.destroy();
  routines_.clear();
  invokes_.clear();
  survivors_.objects_.clear();
  templates_.objects_.clear();
  active_.reset();
  modules_.clear();
}

// ---------------------------------------------------------------- life cycle

void Runtime::ModulesChanged() {
  // A failed lookup is cached as null too, and would go on hiding the module just added.
  moduleCache_.clear();
  // Components already live are offered to the new module (the others ignore a second offer),
  // in scene order.
  auto offer = [this](Scene& scene) {
    for (size_t i = 0; i < scene.objects_.size(); ++i) {
      SceneObject& o = *scene.objects_[i];
      for (size_t k = 0; k < o.components_.size(); ++k)
        if (o.components_[k]->enableNotified_) o.components_[k]->JoinModules(*this);
    }
  };
  if (active_) offer(*active_);
  offer(survivors_);
}

namespace {
// Whether the component's start matters: its own OnStart, or the frames it is called in from
// its start on.
bool Starts(uint8_t entries) {
  return (entries & (kStartEntry | kFixedStepEntry | kFrameEntry | kLateFrameEntry)) != 0;
}
}  // namespace

// A type with only OnFrame joins toStart_ as well, because its frame calls wait for started_. One
// that is enabled again after its start skips that list.
void Runtime::Enlist(Component& c) {
  const uint8_t entries = c.EntryPoints();
  if (entries & kAppEventsEntry) appListeners_.Add(c);
  if (!c.started_ && Starts(entries)) toStart_.Add(c);
  if (entries & kFixedStepEntry) fixedSteps_.Add(c);
  if (entries & kFrameEntry) frames_.Add(c);
  if (entries & kLateFrameEntry) lateFrames_.Add(c);
  c.JoinModules(*this);
}

// Must mirror Enlist entry for entry, or a disabled component stays listed. It does not look at
// started_, so toStart_ is also asked to remove components that RunStarts has already taken off.
void Runtime::Delist(Component& c) {
  c.LeaveModules(*this);
  const uint8_t entries = c.EntryPoints();
  if (entries & kAppEventsEntry) appListeners_.Remove(c);
  if (Starts(entries)) toStart_.Remove(c);
  if (entries & kFixedStepEntry) fixedSteps_.Remove(c);
  if (entries & kFrameEntry) frames_.Remove(c);
  if (entries & kLateFrameEntry) lateFrames_.Remove(c);
}

void Runtime::CallCreateAndEnable(SceneObject& object) {
  if (object.IsTemplate()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroyPending_ || !object.activeInHierarchy()) continue;
    if (!c->created_) {
      // Set before the call: if OnCreate attaches another component, NotifyAttached enters this
      // loop again for the same object, and OnCreate must not run twice. The loop goes by index
      // because the vector may grow meanwhile.
      c->created_ = true;
      c->OnCreate();
    }
    // Everything is checked again, as OnCreate may have disabled the component, deactivated the
    // object or queued either for destruction.
    if (c->enabled_ && !c->enableNotified_ && object.activeInHierarchy() && !c->destroyPending_) {
      c->enableNotified_ = true;
      Enlist(*c);
      c->OnEnable();
    }
  }
}

// Leaves enabled_ as it is, so a later activation enables the same components again. The flag is
// cleared before OnDisable so that a nested call cannot send it twice.
void Runtime::CallDisable(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      Delist(*c);
      c->OnDisable();
    }
  }
}

// Carries a change of activity down the tree. Routines stop here for every component of the
// object, enabled or not, but delayed calls stay scheduled. Nothing is sent during scene assembly.
void Runtime::NotifyActivation(SceneObject& object) {
  if (object.IsTemplate() || assembling_ > 0) return;
  const bool active = object.activeInHierarchy();
  if (active) {
    CallCreateAndEnable(object);
  } else {
    CallDisable(object);
    // A deactivated object's routines end.
    for (auto& c : object.components_) StopRoutines(*c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    SceneObject* child = object.children_[i];
    // A child switched off itself was inactive before and still is, so its whole subtree is
    // skipped.
    if (child->activeSelf_) NotifyActivation(*child);
  }
}

void Runtime::NotifyAttached(Component& component) {
  ++componentsAttached_;
  SceneObject& o = component.object();
  if (o.IsTemplate() || assembling_ > 0 || !o.activeInHierarchy()) return;
  CallCreateAndEnable(o);
}

// On an inactive object nothing happens now; CallCreateAndEnable reads enabled_ when the object is
// activated. Disabling a component, unlike deactivating its object, leaves its routines running.
void Runtime::NotifyEnabledChanged(Component& component) {
  SceneObject& o = component.object();
  if (o.IsTemplate() || assembling_ > 0 || !o.activeInHierarchy()) return;
  if (component.enabled_) {
    CallCreateAndEnable(o);
  } else if (component.enableNotified_) {
    component.enableNotified_ = false;
    Delist(component);
    component.OnDisable();
  }
}

// ---------------------------------------------------------------- the frame

namespace {
// Whether a listed component takes its per-frame calls now (its object may be on its way out,
// or hidden or switched off during scene assembly, which tells no component). A listed
// component is alive and attached: it leaves the lists before it ends.
bool Runs(const Component& c, bool started) {
  const SceneObject& o = c.object();
  return started && c.enabled() && !o.destroyPending() && o.activeInHierarchy();
}
}  // namespace

void Runtime::RunStarts() {
  toStart_.ForEach([this](Component& c) {
    // A component that cannot run yet stays on the list and is tried again at the next RunStarts.
    if (!c.enableNotified_ || c.destroyPending_ || !Runs(c, true)) return;
    toStart_.Remove(c);
    if (c.started_) return;
    c.started_ = true;
    c.OnStart();
  });
}

// Turns scaled frame time into whole steps and carries the rest over: with a step of 0.02, a frame
// of 0.05 runs two steps and leaves 0.01 for the next frame.
void Runtime::RunFixedSteps() {
  time_.fixedAccumulator_ += time_.deltaTime_;
  const double step = time_.fixedDeltaTime_;
  int steps = 0;
  // A small tolerance keeps float frame times such as 0.02 from slipping a step.
  while (time_.fixedAccumulator_ + 1e-7 >= step && steps < time_.maxFixedSteps_) {
    time_.inFixedStep_ = true;
    time_.fixedTime_ += step;
    fixedSteps_.ForEach([](Component& c) {
      if (c.enableNotified_ && !c.destroyPending_ && Runs(c, c.started_)) c.OnFixedStep();
    });
    for (auto& m : modules_) m->AfterFixedStep(*this);
    time_.inFixedStep_ = false;
    time_.fixedAccumulator_ -= step;
    ++steps;
  }
  // With a limit of 5 steps of 0.02, a frame of 0.2 leaves 0.1 unplayed; it is cut to 0.02, so the
  // next frame owes one extra step instead of five.
  if (steps == time_.maxFixedSteps_ && time_.fixedAccumulator_ > step) {
    time_.fixedAccumulator_ = step;  // give up catching up rather than spiral
  }
}

void Runtime::RunFrame(float unscaledDeltaTime) {
  if (unscaledDeltaTime < 0) unscaledDeltaTime = 0;
  for (auto& m : modules_) m->BeginFrame(*this);

  time_.unscaledDeltaTime_ = unscaledDeltaTime;
  time_.deltaTime_ = unscaledDeltaTime * time_.timeScale_;
  // frameCount_ is raised only further down, so 0 marks the first frame, which has no average yet.
  // Later frames move a fifth of the way: from 0.020, a frame of 0.030 gives 0.022.
  time_.smoothDeltaTime_ = time_.frameCount_ == 0
                               ? time_.deltaTime_
                               : time_.smoothDeltaTime_ * 0.8f + time_.deltaTime_ * 0.2f;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += unscaledDeltaTime;
  ++time_.frameCount_;

  RunStarts();
  RunFixedSteps();
  RunStarts();
  frames_.ForEach([](Component& c) {
    if (c.enableNotified_ && !c.destroyPending_ && Runs(c, c.started_)) c.OnFrame();
  });
  RunInvokes();
  RunRoutines();
  lateFrames_.ForEach([](Component& c) {
    if (c.enableNotified_ && !c.destroyPending_ && Runs(c, c.started_)) c.OnLateFrame();
  });
  for (auto& m : modules_) m->EndFrame(*this);
  EndOfFrame();
}

void Runtime::SendAppPause(bool paused) {
  appListeners_.ForEach([paused](Component& c) {
    // Passing true lets a component hear this before its OnStart has run.
    if (c.enableNotified_ && !c.destroyPending_ && Runs(c, true)) c.OnAppPause(paused);
  });
}

void Runtime::SendAppFocus(bool focused) {
  appListeners_.ForEach([focused](Component& c) {
    if (c.enableNotified_ && !c.destroyPending_ && Runs(c, true)) c.OnAppFocus(focused);
  });
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    Delist(c);
    c.OnDisable();
  }
  // A component whose object was never active got no OnCreate, so it gets no OnDestroy either.
  if (c.created_) c.OnDestroy();
  // Cancelled after the last calls, so that whatever OnDisable or OnDestroy scheduled goes too.
  CancelInvokes(c, std::nullopt);
  StopRoutines(c);
  c.EndLife();
}

void Runtime::DestroyNow(SceneObject& object) {
  // Children first are detached with their parent; every object of the tree ends.
  std::vector<SceneObject*> tree;
  std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
    tree.push_back(o);
    for (auto* c : o->children_) collect(c);
  };
  collect(&object);
  // Every component of the tree gets its last calls before any object ends, so OnDestroy can still
  // reach its parent or children.
  for (SceneObject* o : tree)
    for (auto& c : o->components_) DestroyComponentNow(*c);
  for (SceneObject* o : tree) {
    o->transform_.EndLife();
    o->EndLife();
  }
  if (object.parent_ != nullptr) object.parent_->RemoveChild(&object);
  object.parent_ = nullptr;
  Scene& scene = *object.scene_;
  for (SceneObject* o : tree) o->children_.clear();
  auto& objs = scene.objects_;
  // The scene owns the objects, so this frees them; nothing may use the pointers in tree
  // afterwards.
  objs.erase(std::remove_if(objs.begin(), objs.end(),
                            [&](const auto& p) {
                              return std::find(tree.begin(), tree.end(), p.get()) != tree.end();
                            }),
             objs.end());
}

void Runtime::EndOfFrame() {
  // Runs until both queues are empty, since OnDisable and OnDestroy may queue more. Components go
  // first, and each queue is taken from its back.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    if (!componentDestroyQueue_.empty()) {
      Component* c = componentDestroyQueue_.back();
      componentDestroyQueue_.pop_back();
      if (!c->IsAlive()) continue;
      SceneObject& owner = c->object();
      DestroyComponentNow(*c);
      auto& comps = owner.components_;
      comps.erase(
          std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }),
          comps.end());
      continue;
    }
    SceneObject* o = destroyQueue_.back();
    destroyQueue_.pop_back();
    if (o->IsAlive()) DestroyNow(*o);
  }
  if (pendingLoad_) {
    int index = *pendingLoad_;
    // Cleared before loading, so a load requested by the new scene's own components is kept for
    // the next frame's end.
    pendingLoad_.reset();
    LoadSceneNow(index);
  }
}

}  // namespace platform
