#include "platform/core/Runtime.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/RoutineFrames.h"

namespace platform {

namespace {

// Originals and their clones, sorted by original once the tree is copied. A tree has a few
// dozen entries: one block searched by halves instead of a node made per entry.
using CloneMap = std::vector<std::pair<const Tracked*, Tracked*>>;

// Points the handles of cloned components at the clones of what they referenced.
class RemapVisitor final : public FieldVisitorBase {
 public:
  explicit RemapVisitor(const CloneMap& map) : map_(map) {}
  void Reference(std::string_view, HandleBase& h) override {
    Tracked* t = h.Target();
    if (t == nullptr) return;
    auto it = std::lower_bound(
        map_.begin(), map_.end(), t,
        [](const auto& entry, const Tracked* o) { return std::less<>{}(entry.first, o); });
    if (it != map_.end() && it->first == t) h.AssignTracked(it->second);
  }

 private:
  const CloneMap& map_;
};

SceneObject& CloneTree(const SceneObject& original, Scene& into, SceneObject* parent, CloneMap& map,
                       std::vector<SceneObject*>& made) {
  SceneObject& copy = into.CreateObject(original.name(), parent);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  if (!original.activeSelf()) copy.SetActive(false);
  copy.transform().SetLocalPosition(original.transform().localPosition());
  copy.transform().SetLocalRotation(original.transform().localRotation());
  copy.transform().SetLocalScale(original.transform().localScale());
  map.emplace_back(&original, &copy);
  map.emplace_back(&original.transform(), &copy.transform());
  made.push_back(&copy);
  for (const auto& c : original.components()) {
    if (!c->IsAlive()) continue;
    Component& cc = copy.AddComponentPtr(c->Clone());
    map.emplace_back(c.get(), &cc);
  }
  for (const SceneObject* child : original.children()) CloneTree(*child, into, &copy, map, made);
  return copy;
}

}  // namespace

Runtime::Runtime()
    : templates_(*this, "Templates", -1, SceneKind::Templates),
      survivors_(*this, "Survivors", -1, SceneKind::Survivors),
      active_(std::make_unique<Scene>(*this, "", -1, SceneKind::Loaded)) {
  invokes_.reserve(64);
  routines_.reserve(64);
  RoutineFrames::Reserve(4);
  destroyQueue_.reserve(64);
  componentDestroyQueue_.reserve(16);
}

uint64_t Runtime::TakeSceneOrder(SceneKind kind) {
  // The survivors come after the active scene in every list.
  constexpr uint64_t kSurvivorBit = uint64_t{1} << 43;
  return nextSceneOrder_++ | (kind == SceneKind::Survivors ? kSurvivorBit : 0);
}

Runtime::~Runtime() {
  // Scenes go first, while the modules their components talk to still exist.
  Close();
  UnloadActiveScene();
  for (auto& r : routines_)
    if (r.coro) r.coro.destroy();
  routines_.clear();
  invokes_.clear();
  survivors_.objects_.clear();
  templates_.objects_.clear();
  active_.reset();
  modules_.clear();
}

// ---------------------------------------------------------------- scenes

void Runtime::AddScene(std::string name, SceneAssembler assemble) {
  buildList_.push_back({std::move(name), std::move(assemble)});
}

int Runtime::SceneIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string Runtime::SceneNameOf(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return buildList_[static_cast<size_t>(index)].name;
}

bool Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list");
    return false;
  }
  pendingLoad_ = buildIndex;
  return true;
}

bool Runtime::LoadScene(std::string_view name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    log_.Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not in the build list");
    return false;
  }
  return LoadScene(index);
}

void Runtime::Close() {
  if (closed_) return;
  closed_ = true;
  if (active_) EndSceneComponents(*active_);
  for (auto& o : survivors_.objects_) CallDisable(*o);
  for (auto& m : modules_) m->RunEnding(*this);
}

void Runtime::EndSceneComponents(Scene& scene) {
  for (auto& o : scene.objects_) CallDisable(*o);
  for (auto& o : scene.objects_) {
    for (auto& c : o->components_) {
      if (c->created_ && !c->destroyPending_) {
        c->destroyPending_ = true;
        c->OnDestroy();
      }
      CancelInvokes(*c, std::nullopt);
      StopRoutines(*c);
    }
  }
}

void Runtime::UnloadActiveScene() {
  if (!active_) return;
  EndSceneComponents(*active_);
  for (auto& o : active_->objects_) {
    for (auto& c : o->components_) c->EndLife();
    o->transform_.EndLife();
    o->EndLife();
  }
  // Survivors never hang below scene objects, so nothing outside points into the scene.
  active_->objects_.clear();
}

void Runtime::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return;
  ++sceneLoads_;
  for (auto& m : modules_) m->SceneUnloading(*this);
  UnloadActiveScene();
  const BuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
  active_ = std::make_unique<Scene>(*this, entry.name, buildIndex, SceneKind::Loaded);
  ++assembling_;
  if (entry.assemble) entry.assemble(*active_);
  --assembling_;
  // Creation and enable in creation order, once the whole scene exists. A component may keep
  // its object across scene loads on creation, which takes it off the scene's list, so the
  // walk goes over the list as it stood.
  std::vector<SceneObject*> assembled;
  assembled.reserve(active_->objects_.size());
  for (const auto& o : active_->objects_) assembled.push_back(o.get());
  for (SceneObject* o : assembled) {
    if (o->activeInHierarchy() && !o->destroyPending_) CallCreateAndEnable(*o);
  }
  for (auto& m : modules_) m->SceneLoaded(*this, *active_);
}

// ---------------------------------------------------------------- objects

SceneObject& Runtime::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                  SceneObject* parent) {
  CloneMap map;
  map.reserve(32);
  std::vector<SceneObject*> made;
  made.reserve(16);
  ++assembling_;
  SceneObject& root = CloneTree(original, *active_, nullptr, map, made);
  root.SetName(original.name() + "(Clone)");
  // Each original is copied once, so the keys are distinct.
  std::sort(map.begin(), map.end(),
            [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); });
  RemapVisitor remap(map);
  for (SceneObject* o : made)
    for (auto& c : o->components_) c->Describe(Fields(remap));
  if (parent != nullptr) root.SetParent(parent, false);
  root.transform().SetPositionAndRotation(position, rotation);
  --assembling_;
  if (assembling_ == 0) {
    for (SceneObject* o : made)
      if (o->activeInHierarchy()) CallCreateAndEnable(*o);
  }
  return root;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
  return Instantiate(original, original.transform().position(), original.transform().rotation(),
                     parent);
}

void Runtime::Destroy(SceneObject& object) {
  if (object.destroyPending_ || object.IsTemplate()) return;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.destroyPending_ = true;
    for (auto* c : o.children_) mark(*c);
  };
  mark(object);
  destroyQueue_.push_back(&object);
}

void Runtime::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.push_back(&component);
}

void Runtime::KeepAcrossScenes(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->scene_->kind() != SceneKind::Loaded) return;
  Scene& from = *root->scene_;
  std::vector<SceneObject*> tree;
  std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
    tree.push_back(o);
    for (auto* c : o->children_) collect(c);
  };
  collect(root);
  // Off the lists while their place in scene order changes, then back on.
  for (SceneObject* o : tree)
    for (auto& c : o->components_)
      if (c->enableNotified_) Delist(*c);
  for (SceneObject* o : tree) survivors_.Adopt(from.Take(*o));
  for (SceneObject* o : tree)
    for (auto& c : o->components_)
      if (c->enableNotified_) Enlist(*c);
}

SceneObject* Runtime::FindObject(std::string_view name) const {
  if (auto* o = active_->Find(name)) return o;
  return survivors_.Find(name);
}

void Runtime::AddResource(std::string name, std::unique_ptr<Asset> asset) {
  assets_[std::move(name)] = std::move(asset);
}

void Runtime::AddTemplateResource(std::string name, SceneObject& templateObject) {
  templateResources_[std::move(name)] = Handle<SceneObject>(templateObject);
}

SceneObject* Runtime::LoadTemplate(std::string_view name) const {
  auto it = templateResources_.find(name);
  return it == templateResources_.end() ? nullptr : it->second.Get();
}

// ---------------------------------------------------------------- life cycle

void Runtime::ModulesChanged() {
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

void Runtime::Enlist(Component& c) {
  const uint8_t entries = c.EntryPoints();
  if (entries & kAppEventsEntry) appListeners_.Add(c);
  if (!c.started_ && Starts(entries)) toStart_.Add(c);
  if (entries & kFixedStepEntry) fixedSteps_.Add(c);
  if (entries & kFrameEntry) frames_.Add(c);
  if (entries & kLateFrameEntry) lateFrames_.Add(c);
  c.JoinModules(*this);
}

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
      c->created_ = true;
      c->OnCreate();
    }
    if (c->enabled_ && !c->enableNotified_ && object.activeInHierarchy() && !c->destroyPending_) {
      c->enableNotified_ = true;
      Enlist(*c);
      c->OnEnable();
    }
  }
}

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
    if (child->activeSelf_) NotifyActivation(*child);
  }
}

void Runtime::NotifyAttached(Component& component) {
  ++componentsAttached_;
  SceneObject& o = component.object();
  if (o.IsTemplate() || assembling_ > 0 || !o.activeInHierarchy()) return;
  CallCreateAndEnable(o);
}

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
    if (!c.enableNotified_ || c.destroyPending_ || !Runs(c, true)) return;
    toStart_.Remove(c);
    if (c.started_) return;
    c.started_ = true;
    c.OnStart();
  });
}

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
  if (steps == time_.maxFixedSteps_ && time_.fixedAccumulator_ > step) {
    time_.fixedAccumulator_ = step;  // give up catching up rather than spiral
  }
}

void Runtime::RunFrame(float unscaledDeltaTime) {
  if (unscaledDeltaTime < 0) unscaledDeltaTime = 0;
  for (auto& m : modules_) m->BeginFrame(*this);

  time_.unscaledDeltaTime_ = unscaledDeltaTime;
  time_.deltaTime_ = unscaledDeltaTime * time_.timeScale_;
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
  if (c.created_) c.OnDestroy();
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
  objs.erase(std::remove_if(objs.begin(), objs.end(),
                            [&](const auto& p) {
                              return std::find(tree.begin(), tree.end(), p.get()) != tree.end();
                            }),
             objs.end());
}

void Runtime::EndOfFrame() {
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
    pendingLoad_.reset();
    LoadSceneNow(index);
  }
}

// ---------------------------------------------------------------- delayed calls

void Runtime::ScheduleInvoke(Component& owner, std::string_view name, float delay, float period,
                             std::function<void()> fn, MethodCall method) {
  PendingInvoke p;
  p.owner = Handle<Component>(owner);
  p.ownerKey = &owner;
  p.name = std::string(name);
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
      invokes_[i].cancelled = true;
    } else {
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

// ---------------------------------------------------------------- routines

void Runtime::RegisterWait(RunningRoutine& r) {
  auto& pr = r.coro.promise();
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
  if (r.coro && !r.running) {
    r.coro.destroy();
    r.coro = nullptr;
  }
}

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  RunningRoutine r;
  r.owner = Handle<Component>(owner);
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
        ready = time_.timeAsDouble() + 1e-9 >= r.waitUntilTime;
        break;
      case WaitKind::RealSeconds:
        ready = time_.unscaledTimeAsDouble() + 1e-9 >= r.waitUntilTime;
        break;
      case WaitKind::Until:
        ready = !pr.until || pr.until();
        break;
    }
    if (ready) ResumeRoutine(routines_[i]);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RunningRoutine& r) { return r.coro == nullptr; }),
                  routines_.end());
}

}  // namespace platform
