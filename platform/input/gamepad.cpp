/*
 * Takes the dead zone out of a stick reading.
 */
#include "platform/input/gamepad.h"

#include <algorithm>
#include <cmath>

namespace cb {

float GamepadState::DeadZoned(float raw) {
  const float a = std::abs(raw);
  if (a <= kPadDeadZone) return 0.f;
  // With the zone at 0.18, a raw 0.59 gives 0.41 / 0.82 = 0.5.
  const float v = std::min((a - kPadDeadZone) / (1.f - kPadDeadZone), 1.f);
  return raw < 0.f ? -v : v;
}

}  // namespace cb
