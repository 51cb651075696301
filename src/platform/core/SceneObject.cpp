/*
 * Maintains the object tree and what follows from it: activity in the hierarchy, world poses and
 * component order. SetActive and SetParent update the stored flags first and then notify the
 * runtime, only if this object's effective state changed. Attach numbers a component before the
 * runtime hears of it.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const { return scene_->runtime(); }
bool SceneObject::IsTemplate() const { return scene_->kind() == SceneKind::Templates; }

bool SceneObject::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // If this flag holds, nothing below can change either, as children depend only on it and their
  // own flags. Switching off a child of an inactive parent therefore notifies nobody.
  if (active == activeInHierarchy_) return false;
  activeInHierarchy_ = active;
  for (SceneObject* child : children_) child->RefreshActiveInHierarchy();
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (RefreshActiveInHierarchy()) runtime().NotifyActivation(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  if (parent != nullptr && parent->IsDescendantOf(*this)) return;  // would make a cycle
  // The world pose is read before the parent changes, since it is computed through the parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  if (parent_ != nullptr) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_ != nullptr) {
    // Most parents hold a few children: room for four at the first saves the early regrowths.
    if (parent_->children_.capacity() == 0) parent_->children_.reserve(4);
    parent_->children_.push_back(this);
  }
  transform_.WorldChanged();
  // Moved below an inactive object (or out from under one): its components hear of it.
  if (RefreshActiveInHierarchy()) runtime().NotifyActivation(*this);
  if (keepWorldPose) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    Vec3 ps = parent_ == nullptr ? Vec3::One() : parent_->transform_.lossyScale();
    // A world scale of 6 under a parent scale of 3 gives a local 2. Where the parent's scale is
    // near zero, the world value is used undivided.
    auto d = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    transform_.SetLocalScale({d(scale.x, ps.x), d(scale.y, ps.y), d(scale.z, ps.z)});
  }
}

void SceneObject::SetSiblingIndex(size_t index) {
  if (parent_ == nullptr) return;
  std::vector<SceneObject*>& siblings = parent_->children_;
  auto at = std::find(siblings.begin(), siblings.end(), this);
  if (at == siblings.end()) return;
  siblings.erase(at);
  // The index counts the siblings left after removal: moving A in A, B, C to index 5 clamps to 2
  // and gives B, C, A.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                  this);
}

void SceneObject::TellMoved() {
  // Walks by index because ObjectMoved may attach components and reallocate the vector.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->watchesMoves_) components_[i]->ObjectMoved();
}

void SceneObject::RemoveChild(SceneObject* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name && !c->destroyPending_) return c;
  return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view nameOrPath) const {
  // For "a/b/c", a must be a direct child and b a direct child of a, while c may lie anywhere
  // below b, since the last name falls through to the deep search.
  if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    SceneObject* first = FindChild(nameOrPath.substr(0, slash));
    return first == nullptr ? nullptr : first->FindDescendant(nameOrPath.substr(slash + 1));
  }
  if (auto* c = FindChild(nameOrPath)) return c;
  for (auto* c : children_)
    if (auto* d = c->FindDescendant(nameOrPath)) return d;
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

Component& SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->ordinal_ = nextComponentOrder_++ & kOrdinalMask;
  // The object's order fills the high bits, so components sort by object first, then by
  // attachment: order 3 and ordinal 2 give 3 * 1048576 + 2 = 3145730.
  c->sceneOrder_ = (sceneOrder_ << kOrdinalBits) | c->ordinal_;
  Component& ref = *c;
  // Most objects carry one to four components: room for four at the first, not regrowth.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(c));
  runtime().NotifyAttached(ref);
  return ref;
}

}  // namespace platform
