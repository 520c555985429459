#pragma once
// What the player does this frame, read anywhere in the frame. Backed by the
// installed InputSystem; without one nothing is pressed, the pointer rests at
// (0, 0) and the device lies face up.
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/names.h"
#include "platform/input/input_backend.h"
#include "platform/input/key_code.h"

namespace cb {

/// "Mouse X" and "Mouse Y" read the pointer's movement in pixels times this.
inline constexpr float kPointerAxisScale = 0.1f;

class Input {
  CB_CLASS(Input)
 public:
  /// The device back key (the escape key on a desktop) went down this frame.
  static bool GetBackKeyDown();
  /// Pointer button `button` (0 primary: a touch or the left button) went down this frame.
  static bool GetMouseButtonDown(int button);
  /// The button is held.
  static bool GetMouseButton(int button);
  /// The button went up this frame.
  static bool GetMouseButtonUp(int button);
  /// The pointer's position in pixels, from the lower-left corner of the screen, y up.
  static Vec2 mousePosition();
  /// The pointer's movement since the last frame in pixels.
  static Vec2 pointerDelta();
  /// "Mouse X" / "Mouse Y": pointer movement this frame times kPointerAxisScale;
  /// "Horizontal" / "Vertical": -1, 0 or 1 from the arrow keys or A/D and S/W.
  /// Another name: an error line and 0.
  static float GetAxis(std::string_view axis);
  /// The device's acceleration in g (x right, y up along the screen, z out of its back).
  static Vec3 acceleration();
  /// Fingers on the screen this frame (those lifted this frame included).
  static int touchCount();
  /// Finger `index` (0 .. touchCount()-1) in the order they touched; an idle touch when out of range.
  static TouchPoint GetTouch(int index);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// Pads plugged in (every pad reads as one).
  static int gamepadCount();
  static bool GetPadButton(PadButton button);
  static bool GetPadButtonDown(PadButton button);
  static bool GetPadButtonUp(PadButton button);
  /// A stick (-1..1, right and down positive, dead zone taken out) or a trigger (0..1).
  static float GetPadAxis(PadAxis axis);
  /// Whether any key or pad button is held, went down or went up this frame, or a stick or trigger
  /// is off its rest: readers of many keys can skip a quiet frame at once.
  static bool AnyKeyOrPad();
};

}  // namespace cb
