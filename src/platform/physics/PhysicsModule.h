#pragma once
// Ray casts against the box colliders of the scene, and trigger contacts after every fixed
// step: when two colliders start to overlap and at least one is a trigger, the components of
// both objects get OnTriggerEnter with the other object, once; they must part before it can
// happen again. Inactive, disabled and destroyed colliders take no part.
#include <cmath>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"

namespace platform {

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Handle<BoxCollider> collider;
};

class PhysicsModule : public RuntimeModule {
 public:
  PhysicsModule();

  // The nearest collider along the ray within maxDistance (world units along the normalised
  // direction). A ray that starts inside a box does not hit that box.
  bool Raycast(Runtime& runtime, Vec3 origin, Vec3 direction, RaycastHit& hit,
               float maxDistance = INFINITY, bool hitTriggers = true);

  void AfterFixedStep(Runtime& runtime) override;
  // Runs the trigger check now (the runtime calls it after every fixed step).
  void CheckTriggers(Runtime& runtime);

  // Pairs overlapping after the last check.
  size_t contactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    Handle<BoxCollider> a, b;
    const BoxCollider* keyA;
    const BoxCollider* keyB;
    bool seen;
  };
  struct Entered {
    Handle<BoxCollider> a, b;
  };
  void Gather(Runtime& runtime);
  Contact* FindContact(const BoxCollider* a, const BoxCollider* b);
  static void Notify(SceneObject& receiver, SceneObject& other);

  std::vector<BoxCollider*> colliders_;
  std::vector<OrientedBox> boxes_;
  std::vector<Contact> contacts_;
  std::vector<Entered> entered_;
};

// The ray cast of the runtime's physics module; false when there is none.
bool Raycast(Runtime& runtime, Vec3 origin, Vec3 direction, RaycastHit& hit,
             float maxDistance = INFINITY);

}  // namespace platform
