// Timed routines: C++20 coroutines that wait on game seconds, real seconds or frames, so
// "wait 0.2 s, then ..." reads as one function. Owned by a component; see Component::StartRoutine.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

/// Waits that a routine can co_await. Game seconds stop while the time scale is 0; real
/// seconds do not. A wait of zero or fewer frames resumes on the next frame.
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForFrames {
  int frames;
};
/// Resumes in the next frame (after Update), like yielding nothing.
struct NextFrame {};
/// Resumes right after the next fixed step's hooks.
struct WaitForFixedUpdate {};

class Routine {
 public:
  enum class WaitKind : std::uint8_t { None, GameTime, RealTime, Frame, Fixed };

  struct promise_type {
    promise_type();
    WaitKind waitKind = WaitKind::None;
    double wakeAt = 0.0;          // seconds of the matching clock, or a frame number
    std::uint8_t frameClass = 0;  // the arena's size class of this frame; 0 = from the heap

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitForFrames w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForFixedUpdate);

    // Routine frames come from a recycling arena so starting routines in play allocates
    // nothing once the arena is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }

  Handle Release() { return std::exchange(m_handle, {}); }

  /// Adds count frames of like's size to the recycling arena (like itself is dropped without
  /// running). A component that starts routines in play calls this when it is made, with a
  /// routine of the kind it starts and as many as it runs at once, so that starting them never
  /// allocates. Game thread only, like every routine.
  static void Reserve(Routine like, int count);

 private:
  Handle m_handle{};
};

}  // namespace engine
