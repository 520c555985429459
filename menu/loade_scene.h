#pragma once
// A splash scene's loader: two seconds of game time after its object starts,
// the scene "Menu" is loaded.
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace curbside {

class LoadeScene : public cb::Component {
  CB_COMPONENT(LoadeScene)
 public:
  /// Starts the wait that loads "Menu".
  void Start() override;

 private:
  cb::Routine LoadMenu();
};

}  // namespace curbside
