#pragma once
// VehicleSettings: the vehicle package's settings for the whole run. The
// steering mode is not stored: every run starts with the defaults (on-screen
// controls, steering by buttons). The steering sensitivity and the gearbox are
// the player's choices, kept in the progress store under
// "platform.vehicle.steerSensitivity" and "platform.vehicle.leverDrivesCar".
#include "platform/core/names.h"

namespace cb {

class VehicleSettings {
  CB_CLASS(VehicleSettings)

 public:
  /// The one settings object; lives for the process.
  static VehicleSettings& Get();

  /// The game is played through its on-screen widgets (pressed by mouse, touch or keys).
  bool mobileControls = true;
  /// Steer with the on-screen wheel.
  bool useWheel = false;
  /// Steer by tilting the device.
  bool useTilt = false;
  /// Steering per unit of sideways acceleration (in g) when tilting.
  float tiltSensitivity = 2.f;

  /// How quickly the wheels follow the steering: 0 gentle, 1 normal, 2 quick.
  int steerSensitivity = 1;
  static constexpr int kSteerSensitivitySteps = 3;
  static constexpr const char* kSteerSensitivityKey = "platform.vehicle.steerSensitivity";
  /// The game's gear lever drives the car (the cars' leverGear); off: the pedals alone choose the way.
  bool leverDrivesCar = false;
  static constexpr const char* kLeverDrivesCarKey = "platform.vehicle.leverDrivesCar";

  /// The share of the cars' steering pace that the sensitivity gives (1 at normal).
  float SteerPace() const;

  /// Back to the defaults of a new run (the stored sensitivity is read again by LoadStored()).
  void Reset() { *this = VehicleSettings(); }
  /// Takes the stored sensitivity and gearbox from the progress store, when there is one (a
  /// sensitivity out of range reads as normal, a gearbox other than 1 as off).
  void LoadStored();

  static void SetSteerSensitivity(int step);
  static void SetLeverDrivesCar(bool on);

  static void SetMobileControls(bool on) { Get().mobileControls = on; }
  static void SetUseWheel(bool on) { Get().useWheel = on; }
  static void SetUseTilt(bool on) { Get().useTilt = on; }
  static void SetTiltSensitivity(float s) { Get().tiltSensitivity = s; }
  static void ResetToDefaults() { Get().Reset(); }
};

}  // namespace cb
