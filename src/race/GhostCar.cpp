#include "race/GhostCar.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/view/MeshShape.h"
#include "race/GameManager.h"

namespace game {

namespace {

// Copies the shapes of the model's tree, and nothing else of it, below parent.
void CopyShapes(const platform::SceneObject& from, platform::SceneObject& to) {
  for (const auto& component : from.components()) {
    const auto* shape = dynamic_cast<const platform::MeshShape*>(component.get());
    if (shape == nullptr) continue;
    // A clone keeps whatever the shape draws (its solid or mesh, size, colour).
    auto& copy = static_cast<platform::MeshShape&>(to.AddComponentPtr(shape->Clone()));
    // Scales the part's own alpha instead of replacing it, so parts keep their relative opacity:
    // an alpha of 0.5 becomes 0.175.
    copy.color.a = shape->color.a * GhostCar::kOpacity;
  }
  for (platform::SceneObject* child : from.children()) {
    // An inactive child drops out with its whole subtree. The object first passed in is not tested
    // itself.
    if (!child->activeSelf()) continue;
    platform::SceneObject& node = to.scene().CreateObject(child->name(), &to);
    node.transform().SetLocalPosition(child->transform().localPosition());
    node.transform().SetLocalRotation(child->transform().localRotation());
    node.transform().SetLocalScale(child->transform().localScale());
    CopyShapes(*child, node);
  }
}

}  // namespace

GhostCar& GhostCar::Create(const platform::SceneObject& model, GhostRun run, platform::Vec3 start,
                           platform::Vec3 direction, platform::Vec3 awayFrom,
                           GameManager& gameManager) {
  platform::Scene& scene = gameManager.object().scene();
  platform::SceneObject& root = scene.CreateObject("Ghost Car");
  CopyShapes(model, root);
  auto& ghost = root.AddComponent<GhostCar>();
  ghost.gameManager = &gameManager;
  // The run arrives by value and is moved in, so the ghost owns its distances.
  ghost.run = std::move(run);
  ghost.direction = direction.Normalized();
  // Sideways on the road, on the far side from the opponent.
  platform::Vec3 side = platform::Cross(platform::Vec3{0, 1, 0}, ghost.direction).Normalized();
  // With direction (0,0,1) the cross product gives side (1,0,0). An opponent at x +3 from start
  // makes the dot product positive, so side flips and the ghost stands at x -2.5.
  if (platform::Dot(awayFrom - start, side) > 0) side = side * -1.0f;
  ghost.start = start + side * kLaneOffset;
  root.transform().SetPosition(ghost.start);
  root.transform().SetRotation(model.transform().rotation());
  return ghost;
}

void GhostCar::Describe(platform::Fields f) {
  f("gameManager", gameManager)("run", run)("start", start)("direction", direction)("time", time)(
      "distance", distance);
}

void GhostCar::OnFrame() {
  const GameManager* gm = gameManager.Get();
  // No time builds up before the start, so the replay's zero is the first frame that sees
  // gameStarted.
  if (gm == nullptr || !gm->gameStarted) return;
  time += runtime().time().deltaTime();
  distance = run.DistanceAt(time);
  // Computed afresh from start each frame, so position errors don't pile up.
  transform().SetPosition(start + direction * distance);
}

}  // namespace game
