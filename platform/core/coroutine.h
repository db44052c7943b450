// Waiting sequences written as C++20 coroutines, owned by a component and resumed by the frame loop.
// In game time unless they ask for real time; stopped when their owner is destroyed or deactivated.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/coroutine_frame_pool.h"
#include "platform/core/coroutine_support.h"

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;   // clock value at which the wait ends
  int64_t frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
};

class Coroutine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames are recycled: coroutines started every few frames then cost no heap allocation.
    static void* operator new(std::size_t size) { return CoroutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { CoroutineFramePool::Release(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle(h) {}
  Coroutine(Coroutine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  Handle Release() { return std::exchange(handle, {}); }
  bool valid() const { return static_cast<bool>(handle); }

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// Awaitables. Each records what it waits for in the promise; the runner decides when to resume.
namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// The runner fills in `until` and `frame` when it sees the new wait, from the clock it uses.
inline detail::WaitAwaiter Wait(float seconds) { return {{WaitKind::GameSeconds, seconds, 0, {}}}; }
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {{WaitKind::RealSeconds, seconds, 0, {}}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, 0, {}}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, 0, {}}}; }
inline detail::WaitAwaiter Until(std::function<bool()> predicate) {
  return {{WaitKind::Until, 0, 0, std::move(predicate)}};
}

using CoroutineId = uint64_t;
