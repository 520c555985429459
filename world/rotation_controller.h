#pragma once
// RotationController: free look. Turns an object (a camera, or a pivot that
// carries one) about its vertical and horizontal axes from a look input, eased
// towards the target angles, within limits; optionally adds a slow random sway
// scaled by a breath factor, and lets a vertical kick die away.
//
// Every per-frame step counts frames, not seconds: the easing, the kick and the
// breath all settle faster at a higher frame rate.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace curbside {

class RotationController : public cb::Component {
  CB_COMPONENT(RotationController)
 public:
  /// Look input of this frame: x turns about the vertical axis, y about the horizontal one.
  cb::Vec2 mouseDirection{0.f};
  /// The object turned; none turns this controller's own object.
  cb::Ref<cb::GameObject> ObjectToRotate;
  float sensitivityXMult = 1.f;
  float sensitivityYMult = 1.f;
  float sensitivityX = 15.f;
  float sensitivityY = 15.f;
  /// Final limits of the horizontal angle, degrees.
  float minimumX = -360.f;
  float maximumX = 360.f;
  /// Final limits of the vertical angle, degrees.
  float minimumY = -60.f;
  float maximumY = 60.f;
  /// The applied angle moves 1/delayMouse of the way to its target each frame.
  float delayMouse = 3.f;
  /// Sway amplitudes.
  float noiseX = 0.1f;
  float noiseY = 0.1f;
  /// Sway on.
  bool Noise = false;
  /// First limits of the horizontal angle, degrees (both 0: no horizontal turn).
  float clamXMin = 0.f;
  float clamXMax = 0.f;
  /// Thresholds of the vertical angle: beyond one, the angle jumps to the matching final limit.
  float clamYMin = 0.f;
  float clamYMax = 0.f;

  /// Sets the look input (mouseDirection).
  void Aim(cb::Vec2 direction);
  /// Sets the sway factor the controller eases towards.
  void Holdbreath(float val);
  /// A vertical kick of `val` degrees that dies away by a twentieth each frame.
  void Stun(float val);

  void Start() override;
  void Update() override;

 private:
  cb::GameObject& Turned();

  float rotationX = 0.f;  // applied angles, degrees
  float rotationY = 0.f;
  float rotationXtemp = 0.f;  // target angles, degrees
  float rotationYtemp = 0.f;
  cb::Quat originalRotation{1.f, 0.f, 0.f, 0.f};
  float noisedeltaX = 0.f;  // current sway offsets
  float noisedeltaY = 0.f;
  float stunY = 0.f;
  float breathHolderValtarget = 1.f;
  float breathHolderVal = 1.f;
};

}  // namespace curbside
