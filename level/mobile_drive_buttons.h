#pragma once
// MobileDriveButtons: reads the on-screen pedals, the steering buttons, the
// wheel and the tilt every frame and feeds the car controllers; shows the
// widgets of the chosen steering mode (0 buttons, 1 tilt, 2 wheel).
#include <vector>

#include "level/drive_buttons.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/vehicle/vehicle_spawn_event.h"

namespace cb {
class CarController;
class PressWidget;
class SteeringWheelWidget;
class VehicleSettings;
}  // namespace cb

namespace curbside {

class MobileDriveButtons : public cb::Component, public DriveButtons {
  CB_COMPONENT(MobileDriveButtons)
 public:
  static cb::Ref<MobileDriveButtons> agent;

  std::vector<cb::Ref<cb::CarController>> carControllers;
  // The pedals and steering buttons are the DriveButtons; the wheel and the lever are the touch controls' own.
  cb::Ref<cb::SteeringWheelWidget> steeringWheel;
  cb::Ref<cb::GameObject> gearButton;

  float gasInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0;
  float steeringWheelInput = 0, handbrakeInput = 0, gyroInput = 0;
  float NOSInput = 1;
  cb::Vec3 orgBrakeButtonPos{0.f};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void ChangeController(int index);
  void ChangeCamera();
  void CheckControls();
  void GetVehicles();
  /// The widget's input, or 0 when it is missing.
  float GetInput(const cb::Ref<cb::PressWidget>& button) const;

 private:
  cb::VehicleSettings& settings();
  cb::VehicleSettings* settings_ = nullptr;  // the package's settings, fetched once
  cb::VehicleSpawnEvent::Subscription spawned_;
};

}  // namespace curbside
