#pragma once
// Scene objects: a name, a tag, an own active flag, a parent chain, a transform and the
// components attached to it. The scene owns its objects; an object owns its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
class Runtime;

class SceneObject final : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every object above it too: kept up to date by SetActive and SetParent.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Enable and disable calls follow at once for every component whose state changes.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Room for this many children, so that adding them later takes no memory.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  // keepWorldPose: the world pose stays as it was (the local pose is recomputed).
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  // Moves the object to position index among its parent's children (clamped to the last);
  // earlier siblings are drawn first, under later ones. An object without a parent stays.
  void SetSiblingIndex(size_t index);
  SceneObject* FindChild(std::string_view name) const;  // direct children only
  // A descendant by a path of names separated by '/', or by name anywhere below.
  SceneObject* FindDescendant(std::string_view nameOrPath) const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  Component& AddComponentPtr(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t != nullptr && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t != nullptr && c->IsAlive()) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene& scene() const { return *scene_; }
  Runtime& runtime() const;
  bool IsTemplate() const;
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Component;
  friend class Transform;
  static constexpr int kOrdinalBits = 20;
  static constexpr uint32_t kOrdinalMask = (1u << kOrdinalBits) - 1;
  Component& Attach(std::unique_ptr<Component> c);
  // Brings activeInHierarchy of this object and those below it in line with their parents;
  // returns whether this object's changed.
  bool RefreshActiveInHierarchy();
  // The world pose changed: the components watching moves hear of it.
  void TellMoved();
  void RemoveChild(SceneObject* child);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // Scene order, for the runtime's lists of components: a new number whenever the object is
  // created in or moved to a scene, and one per component attached.
  uint64_t sceneOrder_ = 0;
  uint32_t nextComponentOrder_ = 0;
  uint32_t moveWatchers_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
