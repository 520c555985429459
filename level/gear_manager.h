#pragma once
// GearManager: the on-screen gear lever. A knob slides between the stops R,
// between, D and P; the current gear is process-wide for the motor sound, and
// moving into P asks the level controller for the parking check.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class GameManager;

class GearManager : public cb::Component {
  CB_COMPONENT(GearManager)
 public:
  static int gearisIn;  // 1 drive, -1 reverse, 0 park

  cb::Ref<cb::GameObject> gearObj;
  cb::Ref<cb::GameObject> pointR;
  cb::Ref<cb::GameObject> pointBtw;
  cb::Ref<cb::GameObject> pointD;
  cb::Ref<cb::GameObject> pointP;
  cb::Ref<GameManager> GameM;
  std::string currentPoint = "D";

  void Start() override;
  void OnReverse();
  void OnDrive();
  void OnParkPadal();
  void FromBtnToR();
  void FromBtnToD();
  void FromBtnToDForP();

 private:
  void OnClick();
  /// One 0.15 s bouncing move of the knob to a stop, optionally calling `then` by name when it lands.
  void MoveTo(const cb::Ref<cb::GameObject>& stop, const char* then = "");
};

}  // namespace curbside
