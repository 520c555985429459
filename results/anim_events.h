#pragma once
// AnimEvents: the hook of a lucky box's reveal animation. At the moment the
// box's content shows, a lucky pick shows the controller's reward picture of
// the picked box; otherwise the box shows its own picture, or its message.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class Text;
}

namespace curbside {

class AnimEvents : public cb::Component {
  CB_COMPONENT(AnimEvents)
 public:
  cb::Ref<cb::GameObject> reward;  // this box's own reward picture; may be empty
  cb::Ref<cb::Text> rewardtext;    // this box's message; may be empty

  /// Animation event "RerwardOPen": the reveal has opened.
  void RerwardOPen();
};

}  // namespace curbside
