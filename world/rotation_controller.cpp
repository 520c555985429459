/*
 * Turns look input into a smoothed, limited rotation relative to the one the object had at Start.
 * Input and optional noise add to the target angles rotationXtemp and rotationYtemp, in degrees;
 * rotationX and rotationY trail them, pass the limits and become a yaw and a pitch. mouseDirection
 * is not cleared here, so whoever supplies it must write zero when the input ends.
 */
#include "world/rotation_controller.h"

#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"

namespace curbside {

CB_DEFINE_CLASS(RotationController, cb::Component)
void RotationController::Describe(cb::ClassBuilder<RotationController>& c) {
  c.op("Aim", &RotationController::Aim)
      .op("Holdbreath", &RotationController::Holdbreath)
      .op("Stun", &RotationController::Stun)
      .field("mouseDirection", &RotationController::mouseDirection)
      .field("ObjectToRotate", &RotationController::ObjectToRotate)
      .field("sensitivityXMult", &RotationController::sensitivityXMult)
      .field("sensitivityYMult", &RotationController::sensitivityYMult)
      .field("sensitivityX", &RotationController::sensitivityX)
      .field("sensitivityY", &RotationController::sensitivityY)
      .field("minimumX", &RotationController::minimumX)
      .field("maximumX", &RotationController::maximumX)
      .field("minimumY", &RotationController::minimumY)
      .field("maximumY", &RotationController::maximumY)
      .field("delayMouse", &RotationController::delayMouse)
      .field("noiseX", &RotationController::noiseX)
      .field("noiseY", &RotationController::noiseY)
      .field("Noise", &RotationController::Noise)
      .field("clamXMin", &RotationController::clamXMin)
      .field("clamXMax", &RotationController::clamXMax)
      .field("clamYMin", &RotationController::clamYMin)
      .field("clamYMax", &RotationController::clamYMax)
      .field("rotationX", &RotationController::rotationX)
      .field("rotationY", &RotationController::rotationY)
      .field("rotationXtemp", &RotationController::rotationXtemp)
      .field("rotationYtemp", &RotationController::rotationYtemp)
      .field("originalRotation", &RotationController::originalRotation)
      .field("noisedeltaX", &RotationController::noisedeltaX)
      .field("noisedeltaY", &RotationController::noisedeltaY)
      .field("stunY", &RotationController::stunY)
      .field("breathHolderValtarget", &RotationController::breathHolderValtarget)
      .field("breathHolderVal", &RotationController::breathHolderVal);
}

void RotationController::Aim(cb::Vec2 direction) { mouseDirection = direction; }
// Sets only the target; Update eases breathHolderVal towards it, and that factor scales the noise,
// so 0 steadies the view.
void RotationController::Holdbreath(float val) { breathHolderValtarget = val; }
void RotationController::Stun(float val) { stunY = val; }

namespace {
// The low bound is checked first; unlike std::clamp, limits set upside down in a scene are no fault.
float Clamp(float v, float lo, float hi) {
  // With limits 10 and 5, a value of 7 returns 10.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

cb::GameObject& RotationController::Turned() {
  cb::GameObject* target = ObjectToRotate.get();
  return target ? *target : gameObject();
}

void RotationController::Start() {
  // The look owns the rotation; the physics must not spin the object as well.
  if (auto* body = gameObject().GetComponent<cb::Rigidbody>()) body->freezeRotation = true;
  // Update rebuilds the rotation from this each frame, so rounding does not pile up and turns made
  // elsewhere are overwritten.
  originalRotation = Turned().transform().localRotation();
}

void RotationController::Update() {
  const float s = cb::Time::timeScale();

  // Loses a twentieth each frame, whatever the time scale: a stun of 20 shows as 19, then 18.05.
  stunY += (0.f - stunY) / 20.f;

  if (Noise) {
    const double t = cb::Time::time();
    const float r1 = static_cast<float>(cb::random::Range(-10, 9));
    const float r2 = static_cast<float>(cb::random::Range(-10, 9));
    // Goes a hundredth of the way towards a swinging, random goal, which smooths the jumps of the
    // random factor. At time scale 0 the value holds.
    noisedeltaX += s * ((noiseX * static_cast<float>(std::cos(t)) * r1 / 5.f - noisedeltaX) / 100.f);
    noisedeltaY += s * ((noiseY * static_cast<float>(std::sin(t)) * r2 / 5.f - noisedeltaY) / 100.f);
  } else {
    noisedeltaX = 0.f;
    noisedeltaY = 0.f;
  }

  rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
  rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;

  // Closes 1/delayMouse of the gap per frame at normal speed: with delayMouse at 4, a gap of 8
  // degrees shrinks by 2. delayMouse must not be zero.
  rotationX += (rotationXtemp - rotationX) / delayMouse * s;
  rotationY += (rotationYtemp - rotationY) / delayMouse * s;

  // A whole turn either way starts the count again.
  if (rotationX >= 360.f || rotationX <= -360.f) {
    // Angle and target are reset together; with only one at zero, the smoothing would sweep back
    // through the whole turn.
    rotationX = 0.f;
    rotationXtemp = 0.f;
  }

  // Two pairs of limits apply in turn, so the narrower one decides on each side.
  if (rotationX < clamXMin) rotationX = clamXMin;
  if (rotationX > clamXMax) rotationX = clamXMax;
  rotationX = Clamp(rotationX, minimumX, maximumX);

  // Past a threshold the vertical angle goes straight to its final limit.
  auto limitY = [this](float& v) {
    // With clamYMax at 60 and maximumY at 80, an angle of 61 becomes 360 and then 80.
    if (v < clamYMin)
      v = -360.f;
    else if (v > clamYMax)
      v = 360.f;
    v = Clamp(v, minimumY, maximumY);
  };
  limitY(rotationY);
  // The target is limited too, so input past the limit does not build up and a reversed drag acts
  // without first undoing it.
  limitY(rotationYtemp);

  const cb::Quat yaw = glm::angleAxis(glm::radians(rotationX), cb::kUp);
  // The axis points along negative x, so a positive angle looks up. stunY is added only here, so
  // the kick passes the limits and fades without changing rotationY.
  const cb::Quat pitch = glm::angleAxis(glm::radians(rotationY + stunY), cb::Vec3{-1.f, 0.f, 0.f});
  // Pitch is applied inside the yawed frame, so looking up or down after a turn does not roll the
  // view.
  Turned().transform().SetLocalRotation(originalRotation * yaw * pitch);

  // Eased after use, so the new factor counts from the next frame: from 1 towards 0 it goes 0.9,
  // then 0.81.
  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.f;
}

}  // namespace curbside
