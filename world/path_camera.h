#pragma once
// PathCamera: the level's start object. When it starts it hands over to the
// level controller and removes itself. While the first-run car-controls
// tutorial is up it leaves the start to that page's OK.
#include "platform/core/component.h"

namespace curbside {

class PathCamera : public cb::Component {
  CB_COMPONENT(PathCamera)
 public:
  void Start() override;
  /// Calls StartGame() on the scene's GameManager (found by type) unless its tutorial page is up, then destroys this
  /// object.
  void StartGame();
};

}  // namespace curbside
