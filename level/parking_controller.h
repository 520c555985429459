#pragma once
// ParkingController: one of the three trigger volumes of a bay ("Front",
// "Middle", "Back"). It tells the level controller while the car's collider
// stays inside, and when it leaves.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class GameManager;

class ParkingController : public cb::Component {
  CB_COMPONENT(ParkingController)
 public:
  std::string message;       // the bay part: "Front", "Back" or "Middle"
  std::string colliderName;  // the name of the vehicle collider object it waits for
  cb::Ref<GameManager> GameM;

  void Start() override;
  void OnTriggerStay(cb::Collider& other) override;
  void OnTriggerExit(cb::Collider& other) override;
};

}  // namespace curbside
