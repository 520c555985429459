#pragma once
// DrivingOptions: the settings page's two driving choices, each a button whose
// caption shows the choice: the steering sensitivity (gentle, normal, quick)
// and whether the gear lever drives the car. Both are the vehicle package's
// settings, kept in the progress store by it.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class Text;
}

class DrivingOptions : public cb::Component {
  CB_COMPONENT(DrivingOptions)
 public:
  cb::Ref<cb::Text> steeringCaption;
  cb::Ref<cb::Text> leverCaption;

  void Start() override { Show(); }
  /// Gentle, normal, quick, and round again.
  void CycleSteering();
  /// The lever drives the car, or the pedals alone choose the way.
  void SwitchLever();
  /// The captions for the settings as they are.
  void Show();
};
