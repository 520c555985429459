/*
 * Reads the accelerometer through Emscripten's device motion callback, which writes into the
 * object's own motion_ array; Reading then copies the latest values out on request. Without
 * Emscripten the same methods are stubs that report no reading and an angle of 0.
 */
#include "platform/input/device_motion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace cb {

#ifdef __EMSCRIPTEN__

namespace {

EM_BOOL OnMotion(int /*eventType*/, const EmscriptenDeviceMotionEvent* e, void* user) {
  auto* reading = static_cast<float*>(user);  // DeviceMotion::motion_
  if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return EM_FALSE;
  // Browsers without a sensor may still send one event of zeros; a real one always feels gravity.
  if (e->accelerationIncludingGravityX == 0 && e->accelerationIncludingGravityY == 0 &&
      e->accelerationIncludingGravityZ == 0)
    return EM_FALSE;
  reading[0] = static_cast<float>(e->accelerationIncludingGravityX);
  reading[1] = static_cast<float>(e->accelerationIncludingGravityY);
  reading[2] = static_cast<float>(e->accelerationIncludingGravityZ);
  reading[3] = 1.f;  // a reading has come
  return EM_FALSE;
}

// The angle can be negative, as window.orientation gives -90 for one landscape side; (-90 % 360 +
// 360) % 360 makes it 270.
EM_JS(int, ScreenOrientationAngle, (), {
  var angle = screen.orientation ? screen.orientation.angle : (window.orientation || 0);
  return ((angle % 360) + 360) % 360;
});

}  // namespace

DeviceMotion::DeviceMotion() {
  // The callback is handed a pointer to motion_, so the object must stay at this address while it
  // listens.
  listening_ = emscripten_set_devicemotion_callback(motion_, EM_FALSE, OnMotion) == EMSCRIPTEN_RESULT_SUCCESS;
}

DeviceMotion::~DeviceMotion() {
  // Unregisters, or a later event would write into a destroyed object.
  if (listening_) emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
}

bool DeviceMotion::Reading(float out[3]) const {
  if (motion_[3] == 0.f) return false;
  for (int i = 0; i < 3; ++i) out[i] = motion_[i];
  return true;
}

int DeviceMotion::ScreenAngle() { return ScreenOrientationAngle(); }

#else

DeviceMotion::DeviceMotion() = default;
DeviceMotion::~DeviceMotion() = default;
bool DeviceMotion::Reading(float /*out*/[3]) const { return false; }
int DeviceMotion::ScreenAngle() { return 0; }

#endif

}  // namespace cb
