#pragma once
// Handles: references to engine objects that read as unset once the object is gone
// (destroyed, or its scene unloaded). Owners are the scene (objects) and the objects
// (components); everything else holds a handle.
#include <cassert>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace platform {

// Anything a handle can point at. Each instance carries a life token; handles hold a weak
// reference to it, so they notice the end of the object without the object knowing them.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<char>(0)) {}
  // A copy is a new object with a life of its own.
  Tracked(const Tracked&) : life_(std::make_shared<char>(0)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() = default;

  struct SharedLife {};
  // A part that lives and ends exactly with its whole (an object's transform) shares the
  // whole's token: one allocation instead of two. Both end their lives together.
  Tracked(SharedLife, const Tracked& whole) : life_(whole.life_) {}

  bool IsAlive() const { return life_ != nullptr; }

 protected:
  // Every handle to this object reads as unset from now on.
  void EndLife() { life_.reset(); }

 private:
  friend class HandleBase;
  friend class Runtime;
  std::shared_ptr<char> life_;
};

// The untyped part of a handle, used by field visitors (cloning, automation paths).
class HandleBase {
 public:
  using Accepts = bool (*)(const Tracked*);

  bool IsSet() const { return target_ != nullptr && !life_.expired(); }
  explicit operator bool() const { return IsSet(); }
  Tracked* Target() const { return IsSet() ? target_ : nullptr; }
  // Points the handle at t when t has the handle's type; returns whether it did.
  bool AssignTracked(Tracked* t) {
    if (t == nullptr) {
      Reset();
      return true;
    }
    if (!accepts_(t)) return false;
    Bind(t);
    return true;
  }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }
  // The static type the handle points at (scene assembly creates elements by it).
  const std::type_info& TargetType() const { return *type_; }

 protected:
  HandleBase(Accepts accepts, const std::type_info& type) : accepts_(accepts), type_(&type) {}
  void Bind(Tracked* t) {
    target_ = t;
    if (t != nullptr && t->life_) {
      life_ = t->life_;
    } else {
      target_ = nullptr;
      life_.reset();
    }
  }

 private:
  Tracked* target_ = nullptr;
  std::weak_ptr<char> life_;
  Accepts accepts_;
  const std::type_info* type_;
};

// T is a tracked type (a component, a scene object, an asset) or an interface that tracked
// types implement: a lower subsystem holds its higher neighbour through an interface it owns.
template <class T>
class Handle : public HandleBase {
 public:
  Handle() : HandleBase(&AcceptsT, typeid(T)) {}
  Handle(std::nullptr_t) : HandleBase(&AcceptsT, typeid(T)) {}             // NOLINT: reads as unset
  Handle(T* t) : HandleBase(&AcceptsT, typeid(T)) { Bind(AsTracked(t)); }  // NOLINT
  Handle(T& t) : HandleBase(&AcceptsT, typeid(T)) { Bind(AsTracked(&t)); }  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& o)
      : HandleBase(&AcceptsT, typeid(T)) {  // NOLINT
    Bind(AsTracked(static_cast<T*>(o.Get())));
  }

  Handle& operator=(T* t) {
    Bind(AsTracked(t));
    return *this;
  }

  // The object, or nullptr when unset.
  T* Get() const {
    if constexpr (std::is_base_of_v<Tracked, T>) {
      return static_cast<T*>(Target());
    } else {
      return dynamic_cast<T*>(Target());
    }
  }
  T* operator->() const {
    T* p = Get();
    assert(p != nullptr && "dereferencing an unset handle");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  static Tracked* AsTracked(T* t) {
    if constexpr (std::is_base_of_v<Tracked, T>) {
      return t == nullptr ? nullptr : static_cast<Tracked*>(t);
    } else {
      return dynamic_cast<Tracked*>(t);
    }
  }
  static bool AcceptsT(const Tracked* t) { return dynamic_cast<const T*>(t) != nullptr; }
};

}  // namespace platform
