#pragma once
// An input backend that tests and scenario scripts drive. Everything asked for
// happens in the next frame (the next poll): a press shows as "went down" in
// that frame only and as held from then until released.
//
//   script.PressBackKey();   engine.RunFrames(1);   // Input::GetBackKeyDown() was true in that frame
#include "platform/input/input_backend.h"

namespace cb {

class ScriptedInputBackend : public InputBackend {
 public:
  /// The back key goes down (and up again) in the next frame.
  void PressBackKey() { pending_.backKeyDown = true; }
  /// The pointer button goes down at `position` in the next frame and stays held.
  void PointerDown(Vec2 position, int button = 0);
  /// The pointer button goes up in the next frame.
  void PointerUp(int button = 0);
  /// A press and release at `position`, both within the next frame.
  void Tap(Vec2 position);
  /// The pointer is at `position` from the next frame on (dragging, if a button is held).
  void MovePointer(Vec2 position) { pending_.pointerPosition = position; }
  void SetAcceleration(Vec3 a) { pending_.acceleration = a; }
  /// The key goes down in the next frame and stays held.
  void PressKey(KeyCode key);
  /// The key goes up in the next frame.
  void ReleaseKey(KeyCode key);
  void SetScreenSize(Vec2 pixels) { pending_.screenSize = pixels; }
  /// Finger `id` touches at `position` in the next frame and stays down (fingers do not move the primary pointer).
  void TouchDown(std::int64_t id, Vec2 position);
  /// A finger that is down is at `position` from the next frame on.
  void TouchMove(std::int64_t id, Vec2 position);
  /// The finger lifts in the next frame.
  void TouchUp(std::int64_t id);
  /// A pad is plugged in (or all are pulled out) from the next frame on.
  void SetGamepadCount(int pads) { pending_.pad.connected = pads; }
  /// The pad's button goes down in the next frame and stays held; PadUp lets it go.
  void PadDown(PadButton button);
  void PadUp(PadButton button);
  /// A stick or trigger reads `value` from the next frame on (the dead zone applies to sticks).
  void SetPadAxis(PadAxis axis, float value);

  void Poll(InputFrame& frame) override;

 private:
  InputFrame pending_;  // what the next poll hands over
};

}  // namespace cb
