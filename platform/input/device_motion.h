#pragma once
// The accelerometer as a browser reports it: the page's device motion events
// (acceleration with gravity, m/s², in the device's axes: a device face up
// reads +Z, as SDL reports a sensor) and the screen's turn. Only a browser
// build hears these events; elsewhere there is never a reading.
namespace cb {

class DeviceMotion {
 public:
  /// Starts listening to the page's device motion events (browser builds).
  DeviceMotion();
  ~DeviceMotion();
  DeviceMotion(const DeviceMotion&) = delete;
  DeviceMotion& operator=(const DeviceMotion&) = delete;

  /// The latest reading into `out`; false while no event has come (a desktop, or no sensor).
  bool Reading(float out[3]) const;
  /// How far the screen is turned from portrait, counter-clockwise: 0, 90, 180 or 270 degrees.
  static int ScreenAngle();

 private:
  float motion_[4] = {};  // x, y, z, and 1 once a reading has come (the event callback writes it)
  bool listening_ = false;
};

}  // namespace cb
