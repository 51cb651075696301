/*
 * Copies object trees, queues destruction, moves trees into the survivors scene and looks things
 * up by name. Instantiate works in passes: CloneTree builds the copies and pairs originals with
 * clones, the sorted pairs let RemapVisitor redirect handles, and the creation calls come last,
 * once the tree is wired and posed. Destroy only marks and queues.
 */
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"

namespace platform {

// The objects of the scenes: made from a template, destroyed, kept across scenes, found by
// name; the resources.

namespace {

// Originals and their clones, sorted by original once the tree is copied. A tree has a few
// dozen entries: one block searched by halves instead of a node made per entry.
using CloneMap = std::vector<std::pair<const Tracked*, Tracked*>>;

// Points the handles of cloned components at the clones of what they referenced.
class RemapVisitor final : public FieldVisitorBase {
 public:
  explicit RemapVisitor(const CloneMap& map) : map_(map) {}
  // A target outside the copied tree has no entry, so its handle stays as it is and the clone
  // shares that object with the original. The search needs the map already sorted by the same
  // std::less order.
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
  // Handles can point at the transform as well as the object, so it needs an entry of its own.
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
  // Remapping waits for the whole tree, because a component may reference a sibling or child that
  // is cloned after it.
  RemapVisitor remap(map);
  for (SceneObject* o : made)
    for (auto& c : o->components_) c->Describe(Fields(remap));
  // The local scale survives the parenting: a copy of scale 2 under a parent of scale 3 ends at
  // world scale 6. Parenting also settles activeInHierarchy, which the creation calls below test.
  if (parent != nullptr) root.SetParent(parent, false);
  root.transform().SetPositionAndRotation(position, rotation);
  --assembling_;
  // Above zero, an outer assembly is still running. LoadSceneNow, for one, makes these calls
  // itself after the whole scene has been assembled.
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
  // The whole subtree is marked at once, so name searches skip it from now on, but only its top is
  // queued. Destroying a child afterwards returns early on its mark.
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
  // Trees that already survive, and templates, stay where they are.
  if (root->scene_->kind() != SceneKind::Loaded) return;
  // Taken before the move, since Adopt changes root's scene_ while later objects must still be
  // taken from the old scene.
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
  // The tree was collected parents first, so the new scene orders run in that sequence too.
  for (SceneObject* o : tree) survivors_.Adopt(from.Take(*o));
  for (SceneObject* o : tree)
    for (auto& c : o->components_)
      if (c->enableNotified_) Enlist(*c);
}

SceneObject* Runtime::FindObject(std::string_view name) const {
  // The active scene wins when a survivor has the same name.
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

}  // namespace platform
