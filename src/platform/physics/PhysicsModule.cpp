#include "platform/physics/PhysicsModule.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace platform {

namespace {

// Live colliders stay listed until the end of the frame that destroys them.
bool TakesPart(const BoxCollider* c) { return !c->object().destroyPending(); }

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
  sorted_.reserve(256);
  movers_.reserve(256);
  contacts_.reserve(64);
  entered_.reserve(16);
}

// ---------------------------------------------------------------- the live colliders

float PhysicsModule::Low(const BoxCollider* c) const { return Axis(c->bounds_.min, axis_); }
float PhysicsModule::High(const BoxCollider* c) const { return Axis(c->bounds_.max, axis_); }

size_t PhysicsModule::IndexOf(const BoxCollider& c) const {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), c.sortKey_,
                             [](const BoxCollider* x, float key) { return x->sortKey_ < key; });
  for (; it != sorted_.end() && (*it)->sortKey_ == c.sortKey_; ++it)
    if (*it == &c) return static_cast<size_t>(it - sorted_.begin());
  return sorted_.size();
}

void PhysicsModule::Insert(BoxCollider& c) {
  c.sortKey_ = Low(&c);
  longest_ = std::max(longest_, High(&c) - Low(&c));
  auto it = std::upper_bound(sorted_.begin(), sorted_.end(), c.sortKey_,
                             [](float key, const BoxCollider* x) { return key < x->sortKey_; });
  sorted_.insert(it, &c);
}

void PhysicsModule::Resort(size_t i) {
  if (i >= sorted_.size()) return;
  BoxCollider* c = sorted_[i];
  c->sortKey_ = Low(c);
  longest_ = std::max(longest_, High(c) - Low(c));
  for (; i > 0 && sorted_[i - 1]->sortKey_ > c->sortKey_; --i) sorted_[i] = sorted_[i - 1];
  for (; i + 1 < sorted_.size() && sorted_[i + 1]->sortKey_ < c->sortKey_; ++i)
    sorted_[i] = sorted_[i + 1];
  sorted_[i] = c;
}

void PhysicsModule::Join(BoxCollider& c) {
  if (IndexOf(c) < sorted_.size()) return;
  c.Refresh();
  Insert(c);
  setChanged_ = true;
  c.moved_ = false;
  Moved(c);  // tested against everything it meets at the next check
}

void PhysicsModule::Leave(BoxCollider& c) {
  const size_t i = IndexOf(c);
  if (i >= sorted_.size()) return;
  sorted_.erase(sorted_.begin() + static_cast<std::ptrdiff_t>(i));
  if (c.moved_) std::erase(movers_, &c);
  c.moved_ = false;
  setChanged_ = true;
  DropContactsOf(&c);
}

void PhysicsModule::Moved(BoxCollider& c) {
  if (c.moved_) return;
  c.moved_ = true;
  movers_.push_back(&c);
}

void PhysicsModule::PickAxis() {
  // The axis along which the colliders spread the most separates them best; picked again
  // when colliders join or leave.
  setChanged_ = false;
  Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (const BoxCollider* c : sorted_) {
    const Vec3 m = c->bounds_.min;
    lo = {std::min(lo.x, m.x), std::min(lo.y, m.y), std::min(lo.z, m.z)};
    hi = {std::max(hi.x, m.x), std::max(hi.y, m.y), std::max(hi.z, m.z)};
  }
  const Vec3 spread = hi - lo;
  const int axis =
      spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  longest_ = 0;
  for (BoxCollider* c : sorted_) longest_ = std::max(longest_, High(c) - Low(c));
  if (axis == axis_) return;
  axis_ = axis;
  for (BoxCollider* c : sorted_) c->sortKey_ = Low(c);
  std::sort(sorted_.begin(), sorted_.end(),
            [](const BoxCollider* x, const BoxCollider* y) { return x->sortKey_ < y->sortKey_; });
}

// ---------------------------------------------------------------- ray casts

bool PhysicsModule::Raycast(Runtime&, Vec3 origin, Vec3 direction, RaycastHit& hit,
                            float maxDistance, bool hitTriggers) {
  const Vec3 dir = direction.Normalized();
  if (dir.Length() < 0.5f || !(maxDistance >= 0)) return false;
  float best = maxDistance;
  bool found = false;
  for (BoxCollider* c : sorted_) {
    if (!TakesPart(c) || (c->isTrigger && !hitTriggers)) continue;
    if (c->Refresh()) Moved(*c);  // its place in the sorted list follows at the next check
    Vec3 normal;
    const float t = RayBox(c->box_, origin, dir, normal);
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

// ---------------------------------------------------------------- triggers

PhysicsModule::Contact* PhysicsModule::FindContact(const BoxCollider* a, const BoxCollider* b) {
  for (auto& c : contacts_)
    if ((c.keyA == a && c.keyB == b) || (c.keyA == b && c.keyB == a)) return &c;
  return nullptr;
}

void PhysicsModule::DropContactsOf(const BoxCollider* c) {
  std::erase_if(contacts_, [c](const Contact& k) { return k.keyA == c || k.keyB == c; });
}

void PhysicsModule::AfterFixedStep(Runtime& runtime) { CheckTriggers(runtime); }

void PhysicsModule::TestPair(BoxCollider& a, BoxCollider& b) {
  if (!a.isTrigger && !b.isTrigger) return;
  if (&a.object() == &b.object()) return;
  ++tested_;
  const bool overlap = a.bounds_.Overlaps(b.bounds_) && Overlaps(a.box_, b.box_);
  Contact* contact = FindContact(&a, &b);
  if (!overlap) {
    // Parted: the pair may enter again later.
    if (contact != nullptr) *contact = contacts_.back(), contacts_.pop_back();
    return;
  }
  if (contact != nullptr) return;
  BoxCollider* first = a.sceneOrder() < b.sceneOrder() ? &a : &b;
  BoxCollider* second = first == &a ? &b : &a;
  contacts_.push_back({first, second, first, second});
  entered_.push_back({first, second, first->sceneOrder(), second->sceneOrder()});
}

void PhysicsModule::TestMoved(BoxCollider& m) {
  // Every collider whose extent along the axis meets m's: their low ends lie within
  // [m's low end - the longest extent, m's high end].
  const float from = Low(&m) - longest_;
  const float to = High(&m);
  auto begin = std::lower_bound(sorted_.begin(), sorted_.end(), from,
                                [](const BoxCollider* c, float v) { return c->sortKey_ < v; });
  for (auto it = begin; it != sorted_.end() && (*it)->sortKey_ <= to; ++it) {
    BoxCollider& other = **it;
    if (&other == &m || !TakesPart(&other)) continue;
    // A pair of two movers is tested once, from its first mover in the list.
    if (other.moved_ && other.sceneOrder() < m.sceneOrder()) continue;
    TestPair(m, other);
  }
}

void PhysicsModule::CheckTriggers(Runtime&) {
  tested_ = 0;
  entered_.clear();
  // Colliders on their way out (destroyed this frame) no longer touch anything.
  std::erase_if(contacts_, [](const Contact& k) {
    return !k.a.IsSet() || !k.b.IsSet() || !TakesPart(k.a.Get()) || !TakesPart(k.b.Get());
  });
  if (setChanged_) PickAxis();
  if (movers_.empty()) return;
  // The movers' new boxes, and their new places in the sorted list (near the old ones).
  for (BoxCollider* c : movers_) {
    c->Refresh();
    Resort(IndexOf(*c));
  }
  // A pair that touched and has moved apart (beyond the reach of the search below too).
  std::erase_if(contacts_, [](const Contact& k) {
    const BoxCollider& a = *k.keyA;
    const BoxCollider& b = *k.keyB;
    return (a.moved_ || b.moved_) && !(a.bounds_.Overlaps(b.bounds_) && Overlaps(a.box_, b.box_));
  });
  for (BoxCollider* c : movers_)
    if (TakesPart(c)) TestMoved(*c);
  for (BoxCollider* c : movers_) c->moved_ = false;
  movers_.clear();

  // Reported once detection is done, in scene order of the pairs: a receiver may move, switch
  // off or destroy objects.
  std::sort(entered_.begin(), entered_.end(), [](const Entered& x, const Entered& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
  });
  for (size_t i = 0; i < entered_.size(); ++i) {
    const Entered& e = entered_[i];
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
