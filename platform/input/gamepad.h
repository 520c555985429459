#pragma once
// A gamepad, as the game reads it: the buttons and axes of a standard pad
// (the layout SDL's game controller database maps every known pad to). Every
// pad plugged in reads as one: a button is held when it is held on any pad,
// an axis reads the pad that moves it furthest.
#include <bitset>
#include <cstddef>

namespace cb {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::DpadRight) + 1;

enum class PadAxis {
  LeftX,
  LeftY,  // -1..1, right and down positive
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,  // 0..1
};
inline constexpr std::size_t kPadAxisCount = static_cast<std::size_t>(PadAxis::RightTrigger) + 1;

/// Sticks nearer the centre than this read as centred.
inline constexpr float kPadDeadZone = 0.18f;

struct GamepadState {
  int connected = 0;  // pads plugged in
  std::bitset<kPadButtonCount> held;
  std::bitset<kPadButtonCount> down;  // went down since the last frame
  std::bitset<kPadButtonCount> up;    // went up since the last frame
  float axes[kPadAxisCount] = {};     // with the dead zone taken out

  /// A stick's raw reading (-1..1) with the dead zone taken out, rescaled so it still reaches 1.
  static float DeadZoned(float raw);
};

}  // namespace cb
