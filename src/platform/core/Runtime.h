#pragma once
// The runtime: owns the scenes, the clock, the random generator, the log, the named
// resources and the engine modules, and runs the frame.
//
// One frame (RunFrame):
//   1. modules begin the frame: input events are dispatched to the interface
//   2. time advances (scaled and unscaled frame time, smoothed frame time)
//   3. first starts of components that have not started yet
//   4. fixed steps (0..n from an accumulator on scaled time, at most maxFixedStepsPerFrame):
//      each active component's OnFixedStep, then the modules' step work (trigger checks)
//   5. first starts of components created during the fixed steps
//   6. each active component's OnFrame
//   7. delayed calls that fell due (game time)
//   8. routines resume (next frame, seconds of game time, until a condition)
//   9. each active component's OnLateFrame
//  10. modules end the frame (audio mixing, drawing on the desktop)
//  11. end of frame: destroys, then a requested scene load
//
// Life cycle of a component: OnCreate when its object first becomes active (scene load,
// instantiation, or later activation), OnEnable each time it becomes active and enabled,
// OnStart once, just before its first frame update, OnDisable/OnDestroy on the way out.
//
// No step of the frame walks the scene: a component joins the runtime's list of each entry
// point its type overrides when it is enabled and leaves it when it is disabled or destroyed
// (the engine modules keep lists of the types they serve the same way), and the lists keep
// scene order, so the calls come in the order a walk of the scene would make them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {

class Runtime;

// A piece of the engine layer that takes part in the frame (physics, interface, audio...).
class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  virtual void BeginFrame(Runtime&) {}
  virtual void AfterFixedStep(Runtime&) {}
  virtual void EndFrame(Runtime&) {}
  // Before the active scene is unloaded for the next one.
  virtual void SceneUnloading(Runtime&) {}
  // The run ends (Runtime::Close): every component has had its last call; what a module still
  // has on its way out of the process (writes in flight) must be finished now.
  virtual void RunEnding(Runtime&) {}
  virtual void SceneLoaded(Runtime&, Scene&) {}
};

// Data loaded by resource name (for instance the game-wide data asset).
class Asset : public Tracked {
 public:
  ~Asset() override = default;
  virtual void Describe(Fields) {}
};

using SceneAssembler = std::function<void(Scene&)>;

class Runtime {
 public:
  Runtime();
  // Closes the run (if Close has not) and frees everything.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }

  // ---- scenes ----
  // Build list: index = order of adding.
  void AddScene(std::string name, SceneAssembler assemble);
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  int SceneIndexOf(std::string_view name) const;  // -1 when unknown
  std::string SceneNameOf(int index) const;
  // Requested now, carried out at the end of the frame.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // Loads at once (used before the first frame).
  void LoadSceneNow(int buildIndex);
  bool sceneLoadPending() const { return pendingLoad_.has_value(); }
  // The end of the run as the game sees it, without freeing anything: the active scene's
  // components are disabled and destroyed, the survivors' disabled, and every module hears
  // RunEnding. A process that exits next may leave its memory to the system; nothing runs
  // frames after this. Done once; the destructor does it when nobody has.
  void Close();
  // Counts the scenes loaded and the components attached so far: a tool that remembers what
  // it found in the scenes knows from these when to look again.
  uint64_t sceneLoadCount() const { return sceneLoads_; }
  uint64_t componentsAttachedCount() const { return componentsAttached_; }
  Scene& activeScene() { return *active_; }
  Scene& survivors() { return survivors_; }
  Scene& templates() { return templates_; }

  // ---- objects ----
  // A deep copy of the template tree with its components, named like it plus "(Clone)",
  // in the active scene (under parent when given, keeping the world pose).
  SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // At the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // The object (a root) moves to the survivors and outlives scene loads.
  void KeepAcrossScenes(SceneObject& object);
  // Searches the active scene, then the survivors.
  SceneObject* FindObject(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    if (auto* t = active_->FindComponent<T>(includeInactive)) return t;
    return survivors_.FindComponent<T>(includeInactive);
  }
  template <class T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    active_->FindComponents<T>(out, includeInactive);
    survivors_.FindComponents<T>(out, includeInactive);
  }

  // ---- resources by name ----
  void AddResource(std::string name, std::unique_ptr<Asset> asset);
  void AddTemplateResource(std::string name, SceneObject& templateObject);
  template <class T>
  T* LoadResource(std::string_view name) const {
    auto it = assets_.find(std::string(name));
    return it == assets_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  SceneObject* LoadTemplate(std::string_view name) const;

  // ---- modules ----
  // A module added after components are live gets them offered at once.
  template <class M>
  M& AddModule(std::unique_ptr<M> m) {
    M& ref = *m;
    modules_.push_back(std::move(m));
    ModulesChanged();
    return ref;
  }
  // The first module of type M (or derived from it); looked up once per type.
  template <class M>
  M* module() const {
    const void* key = &kModuleKey<M>;
    for (const auto& [k, found] : moduleCache_)
      if (k == key) return static_cast<M*>(found);
    M* found = nullptr;
    for (auto& m : modules_)
      if ((found = dynamic_cast<M*>(m.get())) != nullptr) break;
    moduleCache_.emplace_back(key, found);
    return found;
  }

  // ---- the frame ----
  void RunFrame(float unscaledDeltaTime);
  void SendAppPause(bool paused);
  void SendAppFocus(bool focused);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- delayed calls and routines (used through Component) ----
  // Calls fn, or method when it is set.
  void ScheduleInvoke(Component& owner, std::string_view name, float delay, float period,
                      std::function<void()> fn, MethodCall method = {});
  void CancelInvokes(const Component& owner, std::optional<std::string_view> name);
  bool HasInvoke(const Component& owner, std::optional<std::string_view> name) const;
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const Component& owner, RoutineId id);
  void StopRoutines(const Component& owner);
  size_t RoutineCount(const Component& owner) const;

  // Life-cycle plumbing used by scenes, scene objects and components.
  uint64_t TakeSceneOrder(SceneKind kind);
  void NotifyActivation(SceneObject& object);
  void NotifyAttached(Component& component);
  void NotifyEnabledChanged(Component& component);

 private:
  template <class M>
  static constexpr char kModuleKey = 0;

  struct PendingInvoke {
    Handle<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    float period;  // < 0: once
    std::function<void()> fn;
    MethodCall method;
    uint64_t order;
    bool cancelled = false;
  };
  struct RunningRoutine {
    Handle<Component> owner;
    const Component* ownerKey;
    Routine::HandleType coro;
    uint64_t id;
    int64_t startedFrame;
    double waitUntilTime = 0;
    bool stopped = false;
    bool running = false;
  };

  void ModulesChanged();
  // A component becomes enabled / stops being enabled: it joins or leaves the lists.
  void Enlist(Component& c);
  void Delist(Component& c);
  void RunStarts();
  void RunFixedSteps();
  void RunInvokes();
  void RunRoutines();
  void EndOfFrame();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void UnloadActiveScene();
  // The last calls of a scene's components (disable, destroy; their invokes and routines
  // stopped), leaving the objects in place.
  void EndSceneComponents(Scene& scene);
  void CallCreateAndEnable(SceneObject& object);
  void CallDisable(SceneObject& object);
  bool ResumeRoutine(RunningRoutine& r);
  void RegisterWait(RunningRoutine& r);
  void ReleaseRoutine(RunningRoutine& r);

  Time time_;
  Random random_;
  Log log_;
  struct BuildEntry {
    std::string name;
    SceneAssembler assemble;
  };
  std::vector<BuildEntry> buildList_;
  std::optional<int> pendingLoad_;
  Scene templates_;
  Scene survivors_;
  std::unique_ptr<Scene> active_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  std::map<std::string, Handle<SceneObject>, std::less<>> templateResources_;
  std::vector<std::unique_ptr<RuntimeModule>> modules_;
  mutable std::vector<std::pair<const void*, RuntimeModule*>> moduleCache_;
  uint64_t nextSceneOrder_ = 1;
  uint64_t sceneLoads_ = 0;
  uint64_t componentsAttached_ = 0;
  // Enabled components of the types that have something to do in a phase: the application's
  // pause and focus, the start (OnStart, or the frames that wait for it), each entry point.
  ComponentList appListeners_{64};
  ComponentList toStart_{256};
  ComponentList fixedSteps_{128};
  ComponentList frames_{256};
  ComponentList lateFrames_{64};
  std::vector<PendingInvoke> invokes_;
  std::vector<RunningRoutine> routines_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  uint64_t nextInvokeOrder_ = 1;
  uint64_t nextRoutineId_ = 1;
  int assembling_ = 0;
  bool quitRequested_ = false;
  bool closed_ = false;
};

}  // namespace platform
