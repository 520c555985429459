#pragma once
// PedalEvents: the press and release of an on-screen pedal as events, so the
// scene binds them to named operations (the accelerator's motor sound, the
// brake's squeal). It watches the pedal's press widget on its own object.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_event.h"

namespace cb {
class PressWidget;
}

namespace curbside {

class PedalEvents : public cb::Component {
  CB_COMPONENT(PedalEvents)
 public:
  cb::Ref<cb::PressWidget> widget;  // the pedal; the one on this object when left empty
  cb::UiEvent<> onPress;
  cb::UiEvent<> onRelease;

  void Start() override;
  /// Fires onPress when the pedal went down since the last frame, onRelease when it came up.
  void Update() override;
  /// A pedal hidden while held counts as released.
  void OnDisable() override;

 private:
  bool wasPressed_ = false;
};

}  // namespace curbside
