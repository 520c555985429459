#pragma once
// Fades and gates a user-interface subtree as one: its alpha multiplies the
// colours of everything below it, and with blocksRaycasts off nothing below it
// takes pointer input.
#include "platform/core/component.h"

namespace cb {

class CanvasGroup : public Component {
  CB_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.f;
  bool blocksRaycasts = true;

  /// The product of the alphas of the enabled groups on `obj` and above it (1 when none).
  static float EffectiveAlpha(const GameObject& obj);
  /// False when an enabled group on `obj` or above it has blocksRaycasts off.
  static bool ReceivesPointer(const GameObject& obj);
};

}  // namespace cb
