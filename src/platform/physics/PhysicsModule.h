#pragma once
// Ray casts against the box colliders of the scene, and trigger contacts after every fixed
// step: when two colliders start to overlap and at least one is a trigger, the components of
// both objects get OnTriggerEnter with the other object, once; they must part before it can
// happen again. Inactive, disabled and destroyed colliders take no part.
//
// The module keeps the live colliders (each joins on enable and leaves on disable or
// destroy) sorted along one axis. The colliders tell it when their objects move, and a
// trigger check looks only at those that moved (or joined) since the last one: each is
// tested against the colliders whose extent along that axis meets its own, so a pair of
// colliders that stood still is never tested again and keeps what it was (touching or not),
// and the work of a check does not grow with the colliders standing still.
#include <cmath>
#include <cstdint>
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
  // Pairs whose overlap the last check tested (a measure of the broad phase's work).
  size_t testedPairs() const { return tested_; }

  // The live colliders, kept by the colliders themselves.
  void Join(BoxCollider& collider);
  void Leave(BoxCollider& collider);
  void Moved(BoxCollider& collider);

 private:
  struct Contact {
    Handle<BoxCollider> a, b;  // a comes first in scene order
    const BoxCollider* keyA;
    const BoxCollider* keyB;
  };
  struct Entered {
    Handle<BoxCollider> a, b;
    uint64_t orderA, orderB;
  };
  size_t IndexOf(const BoxCollider& c) const;
  void Insert(BoxCollider& c);
  // Moves the collider at i to its place for its new sort key.
  void Resort(size_t i);
  void PickAxis();
  float Low(const BoxCollider* c) const;
  float High(const BoxCollider* c) const;
  void TestMoved(BoxCollider& moved);
  void TestPair(BoxCollider& a, BoxCollider& b);
  Contact* FindContact(const BoxCollider* a, const BoxCollider* b);
  void DropContactsOf(const BoxCollider* c);
  static void Notify(SceneObject& receiver, SceneObject& other);

  // Sorted by the low end of their bounds along axis_ (their sortKey_).
  std::vector<BoxCollider*> sorted_;
  int axis_ = 2;
  bool setChanged_ = false;
  float longest_ = 0;  // at least the longest extent along axis_: the broad phase's reach
  std::vector<BoxCollider*> movers_;
  std::vector<Contact> contacts_;
  std::vector<Entered> entered_;
  size_t tested_ = 0;
};

// The ray cast of the runtime's physics module; false when there is none.
bool Raycast(Runtime& runtime, Vec3 origin, Vec3 direction, RaycastHit& hit,
             float maxDistance = INFINITY);

}  // namespace platform
