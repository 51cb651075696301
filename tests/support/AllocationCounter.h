#pragma once
// Counts every allocation the main thread makes while g_counting is up, for the tests that
// prove a running race allocates nothing per frame or step. AllocationCounter.cpp replaces the
// global allocation functions; a test program that uses the counter links it once.
#include <atomic>

extern std::atomic<bool> g_counting;
extern std::atomic<long> g_allocations;

// The address sanitizer owns the allocation functions; the count runs in the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
#endif
