#include "AllocationCounter.h"

// The replacement pair below is matched; the compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <cstdlib>
#include <new>
#include <thread>

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

namespace {
// Frames run on the main thread; what a helper thread (the file writer) does is not theirs.
const std::thread::id g_frameThread = std::this_thread::get_id();
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed) && std::this_thread::get_id() == g_frameThread)
    g_allocations.fetch_add(1);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
