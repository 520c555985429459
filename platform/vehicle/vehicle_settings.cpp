#include "platform/vehicle/vehicle_settings.h"

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(VehicleSettings, void)

void VehicleSettings::Describe(ClassBuilder<VehicleSettings>& c) {
  c.staticProperty("mobileControls", [] { return Get().mobileControls; })
      .staticProperty("useWheel", [] { return Get().useWheel; })
      .staticProperty("useTilt", [] { return Get().useTilt; })
      .staticProperty("tiltSensitivity", [] { return Get().tiltSensitivity; })
      .op("SetMobileControls", &VehicleSettings::SetMobileControls)
      .op("SetUseWheel", &VehicleSettings::SetUseWheel)
      .op("SetUseTilt", &VehicleSettings::SetUseTilt)
      .op("SetTiltSensitivity", &VehicleSettings::SetTiltSensitivity)
      .op("Reset", &VehicleSettings::ResetToDefaults);
}

VehicleSettings& VehicleSettings::Get() {
  static VehicleSettings settings;
  return settings;
}

}  // namespace cb
