#pragma once
#include "platform/core/component.h"

namespace curbside {

/// Holds the start-up scene for two seconds, then loads the menu.
class StartupLoader : public cb::Component {
  CB_COMPONENT(StartupLoader)
 public:
  float delay = 2.f;
  void Start() override;
  void LoadMenu();
};

}  // namespace curbside
