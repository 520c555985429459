#pragma once
// Where input comes from: the window library on a device, a script in tests.
// Once a frame, before anything else runs, the input system asks the backend
// for the frame's state.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/gamepad.h"
#include "platform/input/key_code.h"

namespace cb {

inline constexpr int kPointerButtons = 3;  // 0 primary (touch, left), 1 secondary, 2 middle

/// One finger on a touch screen.
struct TouchPoint {
  std::int64_t id = 0;  // the same while the finger stays down
  Vec2 position{0.f};   // pixels, from the lower-left corner, y up
  bool down = false;    // touched since the last frame
  bool up = false;      // lifted since the last frame (its last frame in the list)
};

/// The input of one frame. Positions are in pixels, from the lower-left corner, y up.
struct InputFrame {
  bool backKeyDown = false;  // the device back key (or the escape key) went down
  bool pointerHeld[kPointerButtons] = {};
  bool pointerDown[kPointerButtons] = {};  // went down since the last frame
  bool pointerUp[kPointerButtons] = {};    // went up since the last frame
  Vec2 pointerPosition{0.f};
  Vec3 acceleration{0.f, 0.f, -1.f};  // in g; a phone lying face up reads (0, 0, -1)
  std::bitset<kKeyCount> keysHeld;
  std::bitset<kKeyCount> keysDown;
  std::bitset<kKeyCount> keysUp;
  Vec2 screenSize{1280.f, 720.f};  // pixels
  /// Fingers down now or lifted since the last frame, in the order they touched.
  std::vector<TouchPoint> touches;
  /// The primary pointer (button 0) follows the first finger rather than a mouse.
  bool pointerIsTouch = false;
  /// Every pad plugged in, read as one.
  GamepadState pad;

  /// Clears the edges (down, up, back key), keeping held state and positions;
  /// fingers lifted last frame leave the touch list.
  void ClearEdges();
  /// A backend gathers what happens between two polls in a frame of its own; at the poll
  /// it hands that over to `frame` and starts gathering the next one from the held state.
  void HandOver(InputFrame& frame);
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  /// Brings `frame` up to now. It holds the last frame's state with its edges
  /// cleared: set the held state, the position, the acceleration, the screen
  /// size, and every press and release since the last call as edges (a press
  /// and release between two calls set both edges).
  virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace cb
