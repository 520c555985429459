#pragma once
// Drives the animator on its object from the broadcast messages "AnimateIn"
// (integer "Index" to 1) and "AnimateOut" (back to 0), sent by floor buttons.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class Controller : public cb::Component {
  CB_COMPONENT(Controller)
 public:
  cb::Ref<cb::Animator> anim;

  void Start() override;
  /// Sets the animator's "Index" to 1.
  void AnimateIn();
  /// Sets the animator's "Index" to 0.
  void AnimateOut();
};

}  // namespace curbside
