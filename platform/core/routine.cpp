/*
 * Suspends and resumes nested coroutines. Each awaiter records in the promise what its frame waits
 * for, and Step later checks that record against the times and frame number it is given. Awaiting
 * a routine links the two frames as parent and child, so a step follows the chain from the top
 * handle to the innermost frame and resumes that one.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {

Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

// Logs the exception and returns, so the routine counts as ended and an awaiting parent goes on as
// usual.
void RoutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log::Error("routine ended by an exception");
  }
}

namespace {
std::uint64_t NextFrameIndex() { return Engine::Get().time().frameCount + 1; }
}  // namespace

void Wait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::GameTime;
  p.until = Engine::Get().time().time + seconds;
  // With Wait(0) in frame 10 the time is already reached, but minFrame 11 holds the routine until
  // the next frame.
  p.minFrame = NextFrameIndex();
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Realtime;
  p.until = Engine::Get().time().unscaledTime + seconds;
  p.minFrame = NextFrameIndex();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Frame;
  p.minFrame = NextFrameIndex();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = WaitKind::Until;
  p.predicate = std::move(pred);
  p.minFrame = NextFrameIndex();
}

void Routine::await_suspend(Handle parent) {
  // Release empties this object, so its destructor can't destroy a frame that the parent's promise
  // now owns.
  Handle child = Release();
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = child;
  child.promise().parent = parent;
  // The child runs now up to its first wait; the engine steps it from then on
  // (a child that ended at once hands back to its parent in the same step).
  child.resume();
}

namespace routine_detail {

bool Begin(Routine::Handle h) {
  h.resume();
  const TimeState& t = Engine::Get().time();
  // Handles a child that ended within the resume; a wait just set needs a later frame, so it can't
  // be over here.
  return Step(h, t.time, t.unscaledTime, t.frameCount);
}

bool Step(Routine::Handle top, double gameTime, double realTime, std::uint64_t frame) {
  for (;;) {
    Routine::Handle h = top;  // the innermost frame
    while (h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
    if (h.done()) {
      if (h == top) return true;
      Routine::Handle parent = h.promise().parent;
      // The parent handle was read first, because the promise holding it goes with the frame.
      h.destroy();
      parent.promise().child = {};
      parent.promise().wait = WaitKind::None;
      parent.resume();
      continue;
    }
    auto& p = h.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None: ready = true; break;
      case WaitKind::GameTime: ready = frame >= p.minFrame && gameTime + kTimeEpsilon >= p.until; break;
      case WaitKind::Realtime: ready = frame >= p.minFrame && realTime + kTimeEpsilon >= p.until; break;
      case WaitKind::Frame: ready = frame >= p.minFrame; break;
      case WaitKind::Until: ready = frame >= p.minFrame && p.predicate && p.predicate(); break;
      case WaitKind::Child: ready = false; break;
    }
    if (!ready) return false;
    // Cleared before resuming, since the frame records its next wait while it runs.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    h.resume();
  }
}

void Destroy(Routine::Handle h) {
  if (!h) return;
  Routine::Handle child = h.promise().child;
  h.promise().child = {};
  if (child) Destroy(child);
  h.destroy();
}

}  // namespace routine_detail
}  // namespace cb
