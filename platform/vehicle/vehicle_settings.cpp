/*
 * Keeps one settings object in memory and copies two of its values, steering sensitivity and
 * gearbox, to the progress store. The setters for those two change the object first and then write
 * the store if there is one; LoadStored() brings them back.
 */
#include "platform/vehicle/vehicle_settings.h"

#include <algorithm>

#include "platform/core/class_builder.h"
#include "platform/store/store.h"

namespace cb {

CB_DEFINE_CLASS(VehicleSettings, void)

void VehicleSettings::Describe(ClassBuilder<VehicleSettings>& c) {
  // Values are read here as properties but changed through the ops, so a script's change passes
  // the setters' clamping and storing.
  c.staticProperty("mobileControls", [] { return Get().mobileControls; })
      .staticProperty("useWheel", [] { return Get().useWheel; })
      .staticProperty("useTilt", [] { return Get().useTilt; })
      .staticProperty("tiltSensitivity", [] { return Get().tiltSensitivity; })
      .staticProperty("steerSensitivity", [] { return Get().steerSensitivity; })
      .staticProperty("leverDrivesCar", [] { return Get().leverDrivesCar; })
      .op("SetMobileControls", &VehicleSettings::SetMobileControls)
      .op("SetUseWheel", &VehicleSettings::SetUseWheel)
      .op("SetUseTilt", &VehicleSettings::SetUseTilt)
      .op("SetTiltSensitivity", &VehicleSettings::SetTiltSensitivity)
      .op("SetSteerSensitivity", &VehicleSettings::SetSteerSensitivity)
      .op("SetLeverDrivesCar", &VehicleSettings::SetLeverDrivesCar)
      .op("Reset", &VehicleSettings::ResetToDefaults);
}

float VehicleSettings::SteerPace() const {
  static constexpr float kPace[kSteerSensitivitySteps] = {0.65f, 1.f, 1.5f};
  // The field is public and may hold any int, so the index is checked; 7 reads as step 1, pace 1.
  return kPace[steerSensitivity >= 0 && steerSensitivity < kSteerSensitivitySteps ? steerSensitivity : 1];
}

void VehicleSettings::LoadStored() {
  // Without a store the settings stay as they are.
  if (!store::HasCurrent()) return;
  const int step = store::Current().GetInt(kSteerSensitivityKey, 1);
  steerSensitivity = step >= 0 && step < kSteerSensitivitySteps ? step : 1;
  leverDrivesCar = store::Current().GetInt(kLeverDrivesCarKey, 0) == 1;
}

void VehicleSettings::SetLeverDrivesCar(bool on) {
  Get().leverDrivesCar = on;
  if (store::HasCurrent()) store::Current().SetInt(kLeverDrivesCarKey, on ? 1 : 0);
}

void VehicleSettings::SetSteerSensitivity(int step) {
  Get().steerSensitivity = std::clamp(step, 0, kSteerSensitivitySteps - 1);
  // Stores the clamped step, so 5 is written as 2.
  if (store::HasCurrent()) store::Current().SetInt(kSteerSensitivityKey, Get().steerSensitivity);
}

VehicleSettings& VehicleSettings::Get() {
  static VehicleSettings settings;
  return settings;
}

}  // namespace cb
