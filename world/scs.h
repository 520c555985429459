#pragma once
// SCS: the sky that travels with the player: each frame it stands where the
// player is and turns about its own vertical axis.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class SCS : public cb::Component {
  CB_COMPONENT(SCS)
 public:
  /// The object the sky follows; none leaves the sky where it is.
  cb::Ref<cb::GameObject> Player;
  /// Spin about the vertical axis, degrees per second of game time.
  float CloudsSpeed = 0.f;

  void Update() override;
};

}  // namespace curbside
