#pragma once
// A bar that fills over a fixed stretch of game time (the start-up screen's
// two seconds): it stands still when the game's clock does.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class Image;
}

class ProgressFill : public cb::Component {
  CB_COMPONENT(ProgressFill)
 public:
  cb::Ref<cb::Image> bar;
  float seconds = 2.f;

  void Update() override;
  float elapsed() const { return elapsed_; }

 private:
  float elapsed_ = 0.f;
};
