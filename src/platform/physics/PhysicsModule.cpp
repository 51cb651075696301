#include "platform/physics/PhysicsModule.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace platform {

namespace {

bool Takes(const BoxCollider* c) {
  return c->IsAlive() && c->isActiveAndEnabled() && !c->object().destroyPending();
}

float Axis(const Vec3& v, size_t i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Slab test in the box's own frame. Returns the entry distance along the ray, or -1.
float RayBox(const OrientedBox& box, Vec3 origin, Vec3 dir, Vec3& normal) {
  const Vec3 rel = origin - box.center;
  float tNear = -INFINITY, tFar = INFINITY;
  size_t nearAxis = 0;
  float nearSign = 1;
  for (size_t i = 0; i < 3; ++i) {
    const float o = Dot(rel, box.axes[i]);
    const float d = Dot(dir, box.axes[i]);
    const float e = Axis(box.halfExtents, i);
    if (std::fabs(d) < 1e-9f) {
      if (o < -e || o > e) return -1;
      continue;
    }
    float t1 = (-e - o) / d, t2 = (e - o) / d;
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = i;
      nearSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return -1;
  }
  if (tNear < 0) return -1;  // behind the origin, or the origin is inside
  normal = box.axes[nearAxis] * nearSign;
  return tNear;
}

}  // namespace

PhysicsModule::PhysicsModule() {
  colliders_.reserve(256);
  boxes_.reserve(256);
  contacts_.reserve(64);
  entered_.reserve(16);
}

void PhysicsModule::Gather(Runtime& runtime) {
  colliders_.clear();
  runtime.FindComponents<BoxCollider>(colliders_);
  std::erase_if(colliders_, [](const BoxCollider* c) { return !Takes(c); });
}

bool PhysicsModule::Raycast(Runtime& runtime, Vec3 origin, Vec3 direction, RaycastHit& hit,
                            float maxDistance, bool hitTriggers) {
  const Vec3 dir = direction.Normalized();
  if (dir.Length() < 0.5f || !(maxDistance >= 0)) return false;
  Gather(runtime);
  float best = maxDistance;
  bool found = false;
  for (BoxCollider* c : colliders_) {
    if (c->isTrigger && !hitTriggers) continue;
    Vec3 normal;
    const float t = RayBox(c->WorldBox(), origin, dir, normal);
    if (t < 0 || t > best) continue;
    best = t;
    found = true;
    hit.point = origin + dir * t;
    hit.normal = normal;
    hit.distance = t;
    hit.collider = c;
  }
  return found;
}

PhysicsModule::Contact* PhysicsModule::FindContact(const BoxCollider* a, const BoxCollider* b) {
  for (auto& c : contacts_)
    if ((c.keyA == a && c.keyB == b) || (c.keyA == b && c.keyB == a)) return &c;
  return nullptr;
}

void PhysicsModule::AfterFixedStep(Runtime& runtime) { CheckTriggers(runtime); }

void PhysicsModule::CheckTriggers(Runtime& runtime) {
  Gather(runtime);
  boxes_.clear();
  for (const BoxCollider* c : colliders_) boxes_.push_back(c->WorldBox());
  for (auto& c : contacts_) c.seen = false;
  entered_.clear();

  for (size_t i = 0; i < colliders_.size(); ++i) {
    for (size_t j = i + 1; j < colliders_.size(); ++j) {
      BoxCollider* a = colliders_[i];
      BoxCollider* b = colliders_[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->object() == &b->object()) continue;
      if (!Overlaps(boxes_[i], boxes_[j])) continue;
      if (Contact* c = FindContact(a, b); c != nullptr && c->a.IsSet() && c->b.IsSet()) {
        c->seen = true;
        continue;
      }
      contacts_.push_back({a, b, a, b, true});
      entered_.push_back({a, b});
    }
  }
  // Pairs that parted (or whose colliders left) may enter again later.
  std::erase_if(contacts_, [](const Contact& c) { return !c.seen; });

  // Reported once detection is done: a receiver may move, switch off or destroy objects.
  for (const Entered& e : entered_) {
    if (!e.a.IsSet() || !e.b.IsSet()) continue;
    SceneObject& oa = e.a->object();
    SceneObject& ob = e.b->object();
    Notify(oa, ob);
    if (e.b.IsSet() && e.a.IsSet()) Notify(ob, oa);
  }
}

void PhysicsModule::Notify(SceneObject& receiver, SceneObject& other) {
  Handle<SceneObject> self(receiver);
  Handle<SceneObject> peer(other);
  const auto& comps = receiver.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (!self.IsSet() || !peer.IsSet()) return;
    Component* c = comps[i].get();
    if (c->IsAlive() && c->isActiveAndEnabled()) c->OnTriggerEnter(other);
  }
}

bool Raycast(Runtime& runtime, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  auto* physics = runtime.module<PhysicsModule>();
  return physics != nullptr && physics->Raycast(runtime, origin, direction, hit, maxDistance);
}

}  // namespace platform
