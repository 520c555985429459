#pragma once
// Routines: C++20 coroutines that the engine resumes once their wait is over.
//
//   Routine CheckForParking() {
//     co_await Wait(1.f);       // game time: stands still while the time scale is 0
//     co_await WaitRealtime(1); // unscaled time
//     co_await NextFrame();
//     co_await OtherRoutine();  // runs the other routine to its end
//   }
//
// A wait, however short, resumes no earlier than the next frame. A routine is
// a small state machine: running (waiting), done, or stopped.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // libc++ 13 (emscripten's) has them only here
#endif
#include <cstdint>
#include <functional>
#include <utility>

namespace cb {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class Routine;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, GameTime, Realtime, Frame, Until, Child };

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double until = 0;                              // GameTime / Realtime
  std::uint64_t minFrame = 0;                    // never resume before this frame
  std::function<bool()> predicate;               // Until
  coro::coroutine_handle<RoutinePromise> child;  // Child: runs nested, owned by this frame
  coro::coroutine_handle<RoutinePromise> parent;

  Routine get_return_object();
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

/// The coroutine type of the engine. Move-only; owns its frame until started.
class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = coro::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Gives up the frame (the engine takes it).
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it to its end inside the awaiting one.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// Waits `seconds` of game time.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled time.
struct WaitRealtime {
  explicit WaitRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first frame (after this one) in which `pred` is true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

namespace routine_detail {
/// Resumes the innermost frame of a routine if its wait is over. Returns true
/// when the whole routine has run to its end.
bool Step(Routine::Handle h, double gameTime, double realTime, std::uint64_t frame);
/// Runs a fresh routine up to its first wait; true when it already ended.
bool Begin(Routine::Handle h);
/// Destroys a routine frame with its nested child frames.
void Destroy(Routine::Handle h);
}  // namespace routine_detail

}  // namespace cb
