#pragma once
// An input backend that tests and scenario scripts drive. Everything asked for
// happens in the next frame (the next poll): a press shows as "went down" in
// that frame only and as held from then until released.
//
//   script.PressBackKey();   engine.RunFrames(1);   // Input::GetBackKeyDown() was true in that frame
#include <bitset>
#include <vector>

#include "platform/input/input_backend.h"

namespace cb {

class ScriptedInputBackend : public InputBackend {
 public:
  /// The back key goes down (and up again) in the next frame.
  void PressBackKey() { back_ = true; }
  /// The pointer button goes down at `position` in the next frame and stays held.
  void PointerDown(Vec2 position, int button = 0);
  /// The pointer button goes up in the next frame.
  void PointerUp(int button = 0);
  /// A press and release at `position`, both within the next frame.
  void Tap(Vec2 position);
  /// The pointer is at `position` from the next frame on (dragging, if a button is held).
  void MovePointer(Vec2 position) { position_ = position; }
  void SetAcceleration(Vec3 a) { acceleration_ = a; }
  /// The key goes down in the next frame and stays held.
  void PressKey(KeyCode key);
  /// The key goes up in the next frame.
  void ReleaseKey(KeyCode key);
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  /// Finger `id` touches at `position` in the next frame and stays down (fingers do not move the primary pointer).
  void TouchDown(std::int64_t id, Vec2 position);
  /// A finger that is down is at `position` from the next frame on.
  void TouchMove(std::int64_t id, Vec2 position);
  /// The finger lifts in the next frame.
  void TouchUp(std::int64_t id);

  void Poll(InputFrame& frame) override;

 private:
  bool back_ = false;
  bool held_[kPointerButtons] = {};
  bool down_[kPointerButtons] = {};
  bool up_[kPointerButtons] = {};
  Vec2 position_{0.f};
  Vec3 acceleration_{0.f, 0.f, -1.f};
  std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_;
  Vec2 screen_{1280.f, 720.f};
  std::vector<TouchPoint> touches_;
};

}  // namespace cb
