#include <utility>

#include "platform/core/Runtime.h"

namespace platform {

// The scene list and the loading of a scene.

void Runtime::AddScene(std::string name, SceneAssembler assemble) {
  buildList_.push_back({std::move(name), std::move(assemble)});
}

int Runtime::SceneIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string Runtime::SceneNameOf(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return buildList_[static_cast<size_t>(index)].name;
}

bool Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list");
    return false;
  }
  pendingLoad_ = buildIndex;
  return true;
}

bool Runtime::LoadScene(std::string_view name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    log_.Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not in the build list");
    return false;
  }
  return LoadScene(index);
}

void Runtime::Close() {
  if (closed_) return;
  closed_ = true;
  if (active_) EndSceneComponents(*active_);
  for (auto& o : survivors_.objects_) CallDisable(*o);
  for (auto& m : modules_) m->RunEnding(*this);
}

void Runtime::EndSceneComponents(Scene& scene) {
  for (auto& o : scene.objects_) CallDisable(*o);
  for (auto& o : scene.objects_) {
    for (auto& c : o->components_) {
      if (c->created_ && !c->destroyPending_) {
        c->destroyPending_ = true;
        c->OnDestroy();
      }
      CancelInvokes(*c, std::nullopt);
      StopRoutines(*c);
    }
  }
}

void Runtime::UnloadActiveScene() {
  if (!active_) return;
  EndSceneComponents(*active_);
  for (auto& o : active_->objects_) {
    for (auto& c : o->components_) c->EndLife();
    o->transform_.EndLife();
    o->EndLife();
  }
  // Survivors never hang below scene objects, so nothing outside points into the scene.
  active_->objects_.clear();
}

void Runtime::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return;
  ++sceneLoads_;
  for (auto& m : modules_) m->SceneUnloading(*this);
  UnloadActiveScene();
  const BuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
  active_ = std::make_unique<Scene>(*this, entry.name, buildIndex, SceneKind::Loaded);
  ++assembling_;
  if (entry.assemble) entry.assemble(*active_);
  --assembling_;
  // Creation and enable in creation order, once the whole scene exists. A component may keep
  // its object across scene loads on creation, which takes it off the scene's list, so the
  // walk goes over the list as it stood.
  std::vector<SceneObject*> assembled;
  assembled.reserve(active_->objects_.size());
  for (const auto& o : active_->objects_) assembled.push_back(o.get());
  for (SceneObject* o : assembled) {
    if (o->activeInHierarchy() && !o->destroyPending_) CallCreateAndEnable(*o);
  }
  for (auto& m : modules_) m->SceneLoaded(*this, *active_);
}

}  // namespace platform
