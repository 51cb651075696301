#pragma once
// Timed routines as C++20 coroutines. A component starts one with StartRoutine(SomeRoutine());
// it runs at once up to its first wait, then resumes once per frame after the frame updates:
//   co_await NextFrame{};            the next frame
//   co_await WaitSeconds{1.0f};      seconds of game time (stands still while time scale is 0)
//   co_await WaitRealSeconds{1.0f};  seconds of unscaled time
//   co_await WaitUntil{[&] { return done; }};
// A stopped routine never resumes; the routines of a destroyed or deactivated object end.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/RoutineFrames.h"

namespace platform {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float amount = 0;  // seconds to wait, counted when the wait is registered
    std::function<bool()> until;

    // Frames come from the kept ones (RoutineFrames.h).
    static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      RoutineFrames::Give(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Hands the coroutine over to the scheduler.
  HandleType Release() { return std::exchange(h_, nullptr); }
  bool Valid() const { return static_cast<bool>(h_); }

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = nullptr;
  }
  HandleType h_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  float amount;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) noexcept {
    h.promise().wait = kind;
    h.promise().amount = amount;
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0, {}}; }
};
struct WaitSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {WaitKind::Seconds, seconds, {}}; }
};
struct WaitRealSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, seconds, {}}; }
};
struct WaitUntil {
  std::function<bool()> condition;
  detail::WaitAwaiter operator co_await() const { return {WaitKind::Until, 0, condition}; }
};

// Identifies a started routine for StopRoutine; 0 is none.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace platform
