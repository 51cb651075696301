#pragma once
// Components: the behaviours attached to scene objects, whose entry points the runtime calls.
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {

class SceneObject;
class Transform;
class Runtime;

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
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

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

  // Delayed calls by name, on game time.
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string_view name, float delay, float period, std::function<void()> fn);
  template <class C>
  void Invoke(std::string_view name, float delay, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    Invoke(name, delay, [self, method] { (self->*method)(); });
  }
  template <class C>
  void InvokeRepeating(std::string_view name, float delay, float period, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    InvokeRepeating(name, delay, period, [self, method] { (self->*method)(); });
  }
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Timed routines (see Routine.h).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  size_t RunningRoutineCount() const;

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
};

// Gives a component its clone and type name: class Car : public ComponentOf<Car> {...};
// kTypeName, when the class declares it, names the type in content and automation.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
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
};

}  // namespace platform
