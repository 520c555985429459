#pragma once
// PressWidget: an on-screen pedal or button (gas, brake, left, right, handbrake,
// boost) that reports how far it is pressed. It lives on the widget's UI object;
// the UI layer forwards the pointer to PointerDown()/PointerUp() (the pointer
// hooks OnMouseDown/OnMouseUp do the same), keys may press it too, and scripts
// hold it at a partial amount with Hold().
//
// A pedal (amountByHeight) reads how far up the finger presses it: from 0.2 at
// its bottom edge to the full amount at its middle and above, following the
// finger as it slides. Keys and other widgets press fully.
#include "platform/core/component.h"

namespace cb {

class PressWidget final : public Component {
  CB_COMPONENT(PressWidget)

 public:
  /// Pressing amount: 1 while held by a pointer, the held amount for a script, 0 released.
  float input() const { return input_; }
  bool pressed() const { return input_ > 0; }

  /// The pointer's height on the widget sets the amount (pedals); off: any press is full.
  bool amountByHeight = false;

  /// A pointer went down on the widget: fully pressed until PointerUp().
  void PointerDown() { input_ = 1.f; }
  void PointerUp() { input_ = 0.f; }
  /// The amount a pedal reads when pressed at `share` of its height (0 bottom, 1 top).
  static float AmountAtHeight(float share);
  /// Holds the widget at `amount` (limited to 0..1) until Release().
  void Hold(float amount);
  void Release() { input_ = 0.f; }

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override { PointerUp(); }
  /// A widget that is hidden is no longer held.
  void OnDisable() override { input_ = 0.f; }

 private:
  float input_ = 0.f;
};

}  // namespace cb
