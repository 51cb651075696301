#pragma once
// A scene: the objects it owns, in creation order. The runtime keeps three: the active
// scene, the objects that survive scene loads, and the template store (never updated).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

namespace platform {

class Runtime;

enum class SceneKind { Loaded, Survivors, Templates };

class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int buildIndex, SceneKind kind);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  SceneKind kind() const { return kind_; }
  Runtime& runtime() const { return *runtime_; }

  // A new active object (child of parent when given, at local pose zero).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  // The first object of that name that is active in the hierarchy.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto& c : o->components())
        if (auto* t = ComponentCast<T>(c.get()); t != nullptr && c->IsAlive()) out.push_back(t);
    }
  }
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

 private:
  friend class Runtime;
  friend class SceneObject;
  std::unique_ptr<SceneObject> Take(SceneObject& o);
  void Adopt(std::unique_ptr<SceneObject> o);

  Runtime* runtime_;
  std::string name_;
  int buildIndex_;
  SceneKind kind_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace platform
