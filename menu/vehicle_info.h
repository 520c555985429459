#pragma once
// What the vehicle page says about the car on show: its name and three bars,
// speed, acceleration and handling, each measured against the best of the
// game's cars. The scene fills the table from the car data.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class Image;
class Text;
}  // namespace cb

class VehicleInfo : public cb::Component {
  CB_COMPONENT(VehicleInfo)
 public:
  struct Car {
    int mode = 1;
    int number = 1;
    std::string name;
    float speed = 0.f, acceleration = 0.f, handling = 0.f;  // 0..1
  };
  std::vector<Car> cars;  // filled by the scene

  cb::Ref<cb::Text> nameText;
  cb::Ref<cb::Image> speedBar;
  cb::Ref<cb::Image> accelerationBar;
  cb::Ref<cb::Image> handlingBar;

  /// The car the page shows now: the menu's vehicle number in the stored car mode (1 or 2).
  const Car* Shown() const;
  void Update() override;
};
