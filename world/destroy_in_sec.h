#pragma once
// DestroyInSec: an object that removes itself 2 s (game time) after it is created.
#include "platform/core/component.h"

namespace curbside {

class DestroyInSec : public cb::Component {
  CB_COMPONENT(DestroyInSec)
 public:
  /// Schedules the destruction of this object 2 s from now.
  void Awake() override;
};

}  // namespace curbside
