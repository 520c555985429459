#pragma once
// The named easing curves of the tween layer. Each maps progress t in 0..1 to
// how far along the way the tweened value is: 0 at the start, 1 at the target.
// Spring and back overshoot before settling; elastic rings; punch is a shake
// that swings towards the target and ends where it started (value 0 at t = 1).
#include <string>
#include <string_view>

namespace cb {

enum class Ease {
  Linear,
  Spring,
  Punch,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBounce,
  OutBounce,
  InOutBounce,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

/// Registers the curves' stored names as the enum "Ease", so scripts and data can pass them.
void RegisterEaseNames();

/// The curve's value at progress t (t is clamped to 0..1).
float EaseValue(Ease ease, float t);

/// The curve's stored name: "linear", "spring", "punch", "easeInQuad" ... "easeInOutElastic".
std::string_view EaseName(Ease ease);

/// Reads a curve name, ignoring case: the stored names ("easeOutBounce"), the
/// same without the prefix ("outBounce"), and a bare family ("bounce", "quad")
/// for its out form, so "bounce" is the landing bounce. False for anything else.
bool ParseEase(std::string_view name, Ease& out);

/// ParseEase, or `fallback` when the name is unknown.
Ease EaseFromName(std::string_view name, Ease fallback = Ease::Linear);

}  // namespace cb
