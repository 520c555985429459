#pragma once
// TouchArea: a place on the screen that turns the primary pointer's drag into a
// direction. The pointer may be anywhere on the screen. Positions are in pixels
// with y measured down from the top of the screen.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace curbside {

class TouchArea : public cb::Component {
  CB_COMPONENT(TouchArea)
 public:
  /// This frame's drag of the primary pointer, smoothed: the movement since the
  /// start point, which then moves half way to the pointer, so a finger that is
  /// held still gives half of the last result each frame. (0, 0) while the
  /// pointer is up. Call it once a frame: every call moves the start point.
  cb::Vec2 DragDirection();

  /// Where the press began (then trails the pointer by half of each frame's drag).
  cb::Vec2 startPoint{0.f};
  /// The pointer at the last query while held.
  cb::Vec2 currentPoint{0.f};
  /// The pointer at the last query while pressed; back to (0, 0) once up.
  cb::Vec2 pressedPosition{0.f};
  /// The primary pointer was down at the last query.
  bool pressed = false;
};

}  // namespace curbside
