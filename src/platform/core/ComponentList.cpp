/*
 * Keeps the pointers sorted by sceneOrder through binary searches, and counts each real change in
 * changes_, which tells a running ForEach that its index is stale.
 */
#include "platform/core/ComponentList.h"

namespace platform {

size_t ComponentList::LowerBound(uint64_t key) const {
  size_t lo = 0, hi = items_.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (items_[mid]->sceneOrder() < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// For orders 10, 20, 30 and key 20 this gives 2, where LowerBound gives 1, so a walk resumes past
// the last visited member even if that one has left.
size_t ComponentList::UpperBound(uint64_t key) const {
  size_t lo = 0, hi = items_.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (items_[mid]->sceneOrder() <= key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

bool ComponentList::Contains(const Component& c) const {
  const size_t i = LowerBound(c.sceneOrder());
  return i < items_.size() && items_[i] == &c;
}

void ComponentList::Add(Component& c) {
  const size_t i = LowerBound(c.sceneOrder());
  if (i < items_.size() && items_[i] == &c) return;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), &c);
  ++changes_;
}

// The search relies on sceneOrder being the same as when the component was added.
void ComponentList::Remove(Component& c) {
  const size_t i = LowerBound(c.sceneOrder());
  if (i >= items_.size() || items_[i] != &c) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  ++changes_;
}

}  // namespace platform
