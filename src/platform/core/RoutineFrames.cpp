#include "platform/core/RoutineFrames.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace platform::RoutineFrames {

namespace {

constexpr std::array<std::size_t, 5> kClasses{256, 512, 1024, 2048, 4096};
// Frames kept per class; a frame given back beyond this goes back to the system.
constexpr std::size_t kKept = 64;

struct Pool {
  std::mutex mutex;
  std::array<std::vector<void*>, kClasses.size()> free;
  Pool() {
    for (auto& list : free) list.reserve(kKept);
  }
  ~Pool() {
    for (auto& list : free)
      for (void* p : list) ::operator delete(p);
  }
};

// The one pool of the process (routines run on the main thread; the lock is for safety).
Pool& ThePool() {
  static Pool pool;
  return pool;
}

// The class of a frame of this size, or kClasses.size() for one too large.
std::size_t ClassOf(std::size_t size) {
  std::size_t c = 0;
  while (c < kClasses.size() && kClasses[c] < size) ++c;
  return c;
}

}  // namespace

void* Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses.size()) return ::operator new(size);
  Pool& pool = ThePool();
  {
    std::lock_guard lock(pool.mutex);
    if (!pool.free[c].empty()) {
      void* frame = pool.free[c].back();
      pool.free[c].pop_back();
      return frame;
    }
  }
  return ::operator new(kClasses[c]);
}

void Give(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c < kClasses.size()) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.free[c].size() < kKept) {
      pool.free[c].push_back(frame);
      return;
    }
  }
  ::operator delete(frame);
}

void Reserve(std::size_t count) {
  Pool& pool = ThePool();
  for (std::size_t c = 0; c < kClasses.size(); ++c) {
    std::size_t have = 0;
    {
      std::lock_guard lock(pool.mutex);
      have = pool.free[c].size();
    }
    for (; have < count && have < kKept; ++have) Give(::operator new(kClasses[c]), kClasses[c]);
  }
}

}  // namespace platform::RoutineFrames
