/*
 * Changes the two driving choices and keeps their captions in step. Each button handler writes the
 * new value to VehicleSettings and then calls Show, which reads the settings back, so the captions
 * follow what is stored.
 */
#include "ui/driving_options.h"

#include "platform/core/class_builder.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_settings.h"

CB_DEFINE_CLASS(DrivingOptions, cb::Component)
void DrivingOptions::Describe(cb::ClassBuilder<DrivingOptions>& c) {
  c.field("steeringCaption", &DrivingOptions::steeringCaption)
      .field("leverCaption", &DrivingOptions::leverCaption)
      .op("CycleSteering", &DrivingOptions::CycleSteering)
      .op("SwitchLever", &DrivingOptions::SwitchLever)
      .op("Show", &DrivingOptions::Show);
}

void DrivingOptions::CycleSteering() {
  const cb::VehicleSettings& s = cb::VehicleSettings::Get();
  // The remainder leads from the last step back to the first: with three steps, (2 + 1) % 3 = 0.
  cb::VehicleSettings::SetSteerSensitivity((s.steerSensitivity + 1) % cb::VehicleSettings::kSteerSensitivitySteps);
  Show();
}

void DrivingOptions::SwitchLever() {
  cb::VehicleSettings::SetLeverDrivesCar(!cb::VehicleSettings::Get().leverDrivesCar);
  Show();
}

void DrivingOptions::Show() {
  const cb::VehicleSettings& s = cb::VehicleSettings::Get();
  // The sensitivity is the index into this list, so order and length must match the steps.
  static const char* const kSteering[] = {"Steering: gentle", "Steering: normal", "Steering: quick"};
  if (cb::Text* t = steeringCaption.get()) t->text = kSteering[s.steerSensitivity];
  if (cb::Text* t = leverCaption.get())
    t->text = s.leverDrivesCar ? "Gear lever drives the car: on" : "Gear lever drives the car: off";
}
