#pragma once
// VehicleSettings: the vehicle package's settings for the whole run (they are
// not stored; every run starts with the defaults: on-screen controls, steering
// by buttons).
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

  /// Back to the defaults of a new run.
  void Reset() { *this = VehicleSettings(); }

  static void SetMobileControls(bool on) { Get().mobileControls = on; }
  static void SetUseWheel(bool on) { Get().useWheel = on; }
  static void SetUseTilt(bool on) { Get().useTilt = on; }
  static void SetTiltSensitivity(float s) { Get().tiltSensitivity = s; }
  static void ResetToDefaults() { Get().Reset(); }
};

}  // namespace cb
