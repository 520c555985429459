#pragma once
// CarIdentity: which of the game's cars this is, by car mode (1 rally, 2 retro,
// 3 monster) and number in its family. The car factory puts it on every car's
// root beside the vehicle package's controller, which knows nothing of families.
#include "platform/core/component.h"

namespace curbside {

class CarIdentity : public cb::Component {
  CB_COMPONENT(CarIdentity)

 public:
  int carMode = 0;
  int carNumber = 0;
};

}  // namespace curbside
