#pragma once
// Components: the behaviours attached to scene objects, whose entry points the runtime calls.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {

class SceneObject;
class Transform;
class Runtime;
class Component;

// A call of a member function without arguments on a component, kept without the heap (a
// std::function holding one would not fit its small buffer): delayed calls by method use it.
struct MethodCall {
  using Any = void (Component::*)();
  alignas(Any) unsigned char method[sizeof(Any)]{};
  void (*call)(Component& self, const MethodCall& m) = nullptr;

  template <class C>
  static MethodCall Of(void (C::*method)()) {
    static_assert(sizeof(method) == sizeof(Any), "a member function pointer of another size");
    MethodCall m;
    std::memcpy(m.method, &method, sizeof method);
    m.call = [](Component& self, const MethodCall& mc) {
      void (C::*f)();
      std::memcpy(&f, mc.method, sizeof f);
      (static_cast<C&>(self).*f)();
    };
    return m;
  }
};

// The entry points a component type overrides beyond its life cycle: the runtime lists a
// component for a phase (the first frame's start, the frames, the application's pause and
// focus) only when its type has something to do in it.
enum EntryPoint : uint8_t {
  kFixedStepEntry = 1,
  kFrameEntry = 2,
  kLateFrameEntry = 4,
  kStartEntry = 8,
  kAppEventsEntry = 16,
  kAllEntries = 31,
};

class Component : public Tracked {
 public:
  Component() = default;
  // A copy (cloning a template) starts unattached and fresh in its life cycle.
  Component(const Component& o) : Tracked(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;
  bool attached() const { return owner_ != nullptr; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // OnEnable has been called and OnDisable not since: the runtime and the engine modules
  // have it on their lists.
  bool live() const { return enableNotified_; }
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Whether the component is of the type the key names (ComponentTypeKey of a type declared
  // through ComponentOf) or of a type derived from it; ComponentCast asks this first.
  virtual bool IsKindOf(const void* /*typeKey*/) const { return false; }

  // Entry points, in the order the runtime calls them (see Runtime.h).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnTriggerEnter(SceneObject& /*other*/) {}

  // The component's fields, once (see Fields.h).
  virtual void Describe(Fields) {}
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual std::string_view TypeName() const = 0;
  virtual uint8_t EntryPoints() const { return kAllEntries; }
  // The size of the whole component (its most derived type), so a tool can tell whether a
  // field it was handed lies inside it or is a copy made for the description.
  virtual size_t StorageSize() const = 0;

  // The component's place in scene order (see ComponentList.h); set when it is attached.
  uint64_t sceneOrder() const { return sceneOrder_; }

  // Delayed calls by name, on game time.
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string_view name, float delay, float period, std::function<void()> fn);
  template <class C>
  void Invoke(std::string_view name, float delay, void (C::*method)()) {
    InvokeMethod(name, delay, -1.0f, MethodCall::Of(method));
  }
  template <class C>
  void InvokeRepeating(std::string_view name, float delay, float period, void (C::*method)()) {
    InvokeMethod(name, delay, period < 0 ? 0 : period, MethodCall::Of(method));
  }
  void InvokeMethod(std::string_view name, float delay, float period, MethodCall method);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Timed routines (see Routine.h).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  size_t RunningRoutineCount() const;

 protected:
  // While the component is enabled (and its object active) the engine modules that serve
  // its type keep it in their lists: the runtime calls these next to OnEnable and OnDisable.
  // A type served by a module overrides them and calls its base class's.
  virtual void JoinModules(Runtime&) {}
  virtual void LeaveModules(Runtime&) {}
  // While watching, ObjectMoved is called whenever the world pose of the object changes
  // (the object or one above it moved, turned, scaled or changed parent), at most once
  // between two reads of the pose.
  void WatchMoves(bool on);
  virtual void ObjectMoved() {}

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  uint64_t sceneOrder_ = 0;
  uint32_t ordinal_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool watchesMoves_ = false;
};

// Gives a component its clone and type name: class Car : public ComponentOf<Car> {...};
// kTypeName, when the class declares it, names the type in content and automation.
template <class T>
struct ComponentTypeTag {
  static constexpr char key = 0;
};
// One address per component type, the same in every part of the program.
template <class T>
constexpr const void* ComponentTypeKey() {
  return &ComponentTypeTag<T>::key;
}

template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  // The type that declared itself through ComponentOf (a class derived from it without
  // doing so inherits the name, and then differs from it).
  using DeclaredType = Derived;
  bool IsKindOf(const void* typeKey) const override {
    return typeKey == ComponentTypeKey<Derived>() || Base::IsKindOf(typeKey);
  }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::string_view TypeName() const override {
    if constexpr (requires { Derived::kTypeName; }) {
      return Derived::kTypeName;
    } else {
      return typeid(Derived).name();
    }
  }
  size_t StorageSize() const override { return sizeof(Derived); }
  uint8_t EntryPoints() const override {
    return Overrides(&Derived::OnFixedStep, kFixedStepEntry) |
           Overrides(&Derived::OnFrame, kFrameEntry) |
           Overrides(&Derived::OnLateFrame, kLateFrameEntry) |
           Overrides(&Derived::OnStart, kStartEntry) |
           Overrides(&Derived::OnAppPause, kAppEventsEntry) |
           Overrides(&Derived::OnAppFocus, kAppEventsEntry);
  }

 private:
  // A member still declared by Component is the empty default: nothing to call.
  template <class M>
  static constexpr uint8_t Overrides(M, EntryPoint entry) {
    return std::is_same_v<M, void (Component::*)()> || std::is_same_v<M, void (Component::*)(bool)>
               ? 0
               : entry;
  }
};

template <class T>
concept DeclaredComponent = requires {
  typename T::DeclaredType;
}
&&std::is_same_v<typename T::DeclaredType, T>;

// dynamic_cast<T*>(c) for a component: a type declared through ComponentOf is told by a walk
// up the chain of declared types, far cheaper than a search of the type information (scene
// assembly and look-ups by type do it thousands of times); other types use dynamic_cast.
template <class T, class C>
requires std::is_base_of_v<Component, std::remove_cv_t<C>> T* ComponentCast(C* c) {
  if constexpr (DeclaredComponent<std::remove_cv_t<T>>) {
    return c != nullptr && c->IsKindOf(ComponentTypeKey<std::remove_cv_t<T>>()) ? static_cast<T*>(c)
                                                                                : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace platform
