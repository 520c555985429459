#pragma once
// VehicleSettings: the vehicle package's settings for the whole run. The
// steering mode is not stored: every run starts with the defaults (on-screen
// controls, steering by buttons). The steering sensitivity is the player's
// choice and kept in the progress store under "platform.vehicle.steerSensitivity".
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

  /// The share of the cars' steering pace that the sensitivity gives (1 at normal).
  float SteerPace() const;

  /// Back to the defaults of a new run (the stored sensitivity is read again by LoadStored()).
  void Reset() { *this = VehicleSettings(); }
  /// Takes the stored sensitivity from the progress store, when there is one (a value out of
  /// range reads as normal).
  void LoadStored();

  static void SetSteerSensitivity(int step);

  static void SetMobileControls(bool on) { Get().mobileControls = on; }
  static void SetUseWheel(bool on) { Get().useWheel = on; }
  static void SetUseTilt(bool on) { Get().useTilt = on; }
  static void SetTiltSensitivity(float s) { Get().tiltSensitivity = s; }
  static void ResetToDefaults() { Get().Reset(); }
};

}  // namespace cb
