#pragma once
// A list of live components kept in scene order (the order of their objects in the scene,
// then of the components on each object; the active scene before the survivors), so that
// walking it calls them in the same order as walking the scene would, without visiting the
// objects that have nothing to do. The runtime keeps one per entry point and the engine
// modules one per type they serve.
//
// Components may join and leave while the list is walked: the walk then goes on after the
// last component it visited, so each member is visited at most once per walk.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class ComponentList {
 public:
  explicit ComponentList(size_t reserve = 64) { items_.reserve(reserve); }

  // Adding a member twice or removing a stranger changes nothing.
  void Add(Component& c);
  void Remove(Component& c);
  bool Contains(const Component& c) const;

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  Component* operator[](size_t i) const { return items_[i]; }

  template <class Fn>
  void ForEach(Fn&& fn) {
    uint64_t seen = changes_;
    uint64_t last = 0;
    bool visited = false;
    for (size_t i = 0;;) {
      if (seen != changes_) {
        i = visited ? UpperBound(last) : 0;
        seen = changes_;
      }
      if (i >= items_.size()) return;
      Component& c = *items_[i++];
      last = c.sceneOrder();
      visited = true;
      fn(c);
    }
  }

 private:
  size_t LowerBound(uint64_t key) const;
  size_t UpperBound(uint64_t key) const;

  std::vector<Component*> items_;
  uint64_t changes_ = 0;
};

// A component list of one type (the type's own members only; the module casts once, on
// enable). Walks hand out the type.
template <class T>
class TypedComponentList {
 public:
  explicit TypedComponentList(size_t reserve = 64) : list_(reserve) {}
  void Add(T& c) { list_.Add(c); }
  void Remove(T& c) { list_.Remove(c); }
  bool Contains(const T& c) const { return list_.Contains(c); }
  size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  T* operator[](size_t i) const { return static_cast<T*>(list_[i]); }
  template <class Fn>
  void ForEach(Fn&& fn) {
    list_.ForEach([&fn](Component& c) { fn(static_cast<T&>(c)); });
  }

 private:
  ComponentList list_;
};

}  // namespace platform
