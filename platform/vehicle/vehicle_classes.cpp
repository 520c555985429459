/*
 * Asks for the static class of the vehicle package's components and settings in one call, so their
 * names are known before anything looks them up.
 */
#include "platform/vehicle/vehicle_classes.h"

#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/press_widget.h"
#include "platform/vehicle/steering_wheel_widget.h"
#include "platform/vehicle/vehicle_settings.h"

namespace cb {

void RegisterVehicleClasses() {
  CarController::StaticClass();
  FollowCamera::StaticClass();
  PressWidget::StaticClass();
  SteeringWheelWidget::StaticClass();
  VehicleSettings::StaticClass();
}

}  // namespace cb
