#pragma once
// OnFinished: the finish volume. The car driving in completes the level.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class OnFinished : public cb::Component {
  CB_COMPONENT(OnFinished)
 public:
  std::vector<cb::Ref<cb::GameObject>> effect;  // celebrations, inactive until the finish

  void OnTriggerEnter(cb::Collider& other) override;

 private:
  cb::Routine ShowEffects();
};

}  // namespace curbside
