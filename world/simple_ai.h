#pragma once
// SimpleAI: a piece of traffic. It stands until it hears "MoveNow", then its
// navigation agent drives it to where `destination` stands at that moment.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class NavAgent;
}

namespace curbside {

class SimpleAI : public cb::Component {
  CB_COMPONENT(SimpleAI)
 public:
  /// The agent on the same object, found at start.
  cb::Ref<cb::NavAgent> _aiAgent;
  /// Where the agent drives to; set by the scene.
  cb::Ref<cb::GameObject> destination;

  void Start() override;
  /// Logs "Moving Now" and sends the agent to the destination's current position.
  void MoveNow();
};

}  // namespace curbside
