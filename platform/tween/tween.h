#pragma once
// Move and scale tweens: an object's position or scale goes to a target over a
// time, after a delay, along a named easing curve.
//
//   Tween::MoveTo(*knob, {.target = stop, .time = 0.15f, .ease = Ease::OutBounce,
//                         .isLocal = true, .onCompleteTarget = &gameObject(),
//                         .onComplete = "FromBtnToR", .axes = TweenAxes::XY});
//
// Rules the game relies on:
// - A tween counts game time, or unscaled time with ignoreTimeScale (then it
//   runs while the time scale is 0). Its delay counts on the same clock.
// - Due at time t (call time + delay + time), it ends in the first frame whose
//   clock is at or past t (within 1e-6 s) and lands exactly on its target;
//   punch lands back where it started.
// - The start value is taken when the delay is over.
// - A new tween of the same kind (move or scale) on an object replaces the one
//   it has, which ends without its completion call.
// - Deactivating an object cancels its tweens; destroying it drops them. A tween
//   started on an object that is inactive waits for it to become active (its
//   clock runs from the call), so a page can tween an element it activates later.
// - On completion the operation `onComplete` is called by name on every
//   component of `onCompleteTarget` (the tweened object when none is given) that
//   has it; an active target with no such operation gets an error line.
// Tweens run in the engine's AfterUpdate step, through the installed TweenSystem.
#include <cstdint>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace cb {

/// Which components of the target a tween drives; the others keep their current values.
enum class TweenAxes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };

enum class TweenKind { Move, Scale };

struct TweenArgs {
  Vec3 target{0.f};
  float time = 1.f;   // seconds from start to target
  float delay = 0.f;  // seconds before the tween starts
  Ease ease = Ease::Linear;
  bool isLocal = false;  // moves: local position instead of world position (scales are always local)
  bool ignoreTimeScale = false;
  Ref<GameObject> onCompleteTarget{};  // none: the tweened object
  std::string onComplete{};            // operation called by name when the tween ends; empty: none
  TweenAxes axes = TweenAxes::XYZ;
};

/// Names one started tween; zero means none.
struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Tween {
 public:
  /// Moves `obj` to args.target (world, or local with isLocal). Needs a TweenSystem: none is an error line.
  static TweenHandle MoveTo(GameObject& obj, const TweenArgs& args);
  /// Scales `obj` (local scale) to args.target on args.axes.
  static TweenHandle ScaleTo(GameObject& obj, const TweenArgs& args);
  /// Scales only x to `x`; y and z keep their current values.
  static TweenHandle ScaleToX(GameObject& obj, float x, TweenArgs args);
  /// Scales only y to `y`; x and z keep their current values.
  static TweenHandle ScaleToY(GameObject& obj, float y, TweenArgs args);
  /// Ends every tween of `obj` where it stands, without completion calls.
  static void Stop(GameObject& obj);
  /// Ends one tween where it stands, without its completion call.
  static void Stop(TweenHandle handle);
  /// Whether `obj` has a tween waiting or running.
  static bool IsRunning(const GameObject& obj);
  static bool IsRunning(TweenHandle handle);
};

}  // namespace cb
