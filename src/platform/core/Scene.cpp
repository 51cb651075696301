/*
 * Owns the objects of one scene and hands them over to another. CreateObject gives each object its
 * scene order before components can be attached, because theirs derive from it. Take and Adopt
 * form the two halves of a move, with the runtime delisting the components beforehand and
 * enlisting them afterwards.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex, SceneKind kind)
    : runtime_(&runtime), name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  // Each object has its own allocation, so references to it outlast growth of the vector.
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.sceneOrder_ = runtime_->TakeSceneOrder(kind_);
  if (parent != nullptr) o.SetParent(parent, false);
  return o;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name() == name && !o->destroyPending() && o->activeInHierarchy()) return o.get();
  return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name() == name && !o->destroyPending()) return o.get();
  return nullptr;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& o) {
  auto it =
      std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &o; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  // Erasing in place keeps the others in creation order, on which the first match in Find depends.
  objects_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
  o->scene_ = this;
  // Its components take their new place (the runtime has taken them off its lists).
  o->sceneOrder_ = runtime_->TakeSceneOrder(kind_);
  for (auto& c : o->components_)
    c->sceneOrder_ = (o->sceneOrder_ << SceneObject::kOrdinalBits) | c->ordinal_;
  objects_.push_back(std::move(o));
}

}  // namespace platform
