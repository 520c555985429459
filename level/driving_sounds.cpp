#include "level/driving_sounds.h"

#include <algorithm>
#include <cmath>

#include "level/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/vehicle/car_controller.h"

namespace curbside {

namespace {

constexpr float kGearSpan = 9.f;     // m/s of road speed a gear covers
constexpr float kSkidGrip = 6.f;     // m/s² of sideways pull the tyres take in silence
constexpr float kSkidBrake = 0.65f;  // brake amount above which a fast car's tyres squeal
constexpr float kSkidSpeed = 4.f;    // m/s below which nothing squeals

// The motor's pitch for a road speed: each gear rises from idle to a high note, then the
// next gear drops back a little and rises again.
float MotorPitch(float speed) {
  const float v = std::abs(speed);
  const float gear = std::floor(v / kGearSpan);
  const float within = v / kGearSpan - gear;
  return std::min(0.8f + 0.12f * std::min(gear, 4.f) + 0.9f * within, 2.4f);
}

}  // namespace

void DrivingSounds::Update() {
  const GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // The player's controller: looked for again only when it is gone or the player is another.
  const cb::CarController* car = car_.get();
  if (!car || !(carOf_ == gm->player)) {
    const cb::GameObject* player = gm->player.get();
    car_ = player ? player->GetComponent<cb::CarController>() : nullptr;
    carOf_ = gm->player;
    car = car_.get();
  }
  const float dt = cb::Time::deltaTime();

  float wantSlip = 0.f;
  if (car) {
    const float v = car->speed() / 3.6f;
    if (cb::AudioSource* motor = gm->acceleration.get()) {
      motor->SetTone(MotorPitch(v), 0.1f + 0.6f * car->throttle());
    }
    if (std::abs(v) > kSkidSpeed) {
      // Sideways pull of a turn (v² tan(angle) / wheelbase) and the brakes' bite, past what the tyres hold quietly.
      float front = -1e9f, rear = 1e9f;
      for (const cb::WheelSetup& w : car->wheels) {
        front = std::max(front, w.position.z);
        rear = std::min(rear, w.position.z);
      }
      const float wheelbase = car->wheels.empty() ? 2.5f : std::max(front - rear, 1.f);
      const float pull = v * v * std::tan(glm::radians(std::abs(car->steerAngle()))) / wheelbase;
      float want = std::clamp((pull - kSkidGrip) / kSkidGrip, 0.f, 1.f);
      if (car->brake() > kSkidBrake && car->throttleInput == 0.f)
        want = std::max(want, std::clamp((car->brake() - kSkidBrake) / (1.f - kSkidBrake), 0.f, 1.f) *
                                  std::clamp(std::abs(v) / 15.f, 0.f, 1.f));
      // Tyres off the ground are silent; the wheels are asked only when they would squeal.
      if (want != 0.f && car->wheelsOnGround() > 0) wantSlip = want;
    }
  }
  // The squeal swells quickly and dies a little slower.
  slip_ += (wantSlip - slip_) * std::min(1.f, dt * (wantSlip > slip_ ? 12.f : 6.f));
  if (cb::AudioSource* s = squeal.get()) {
    if (slip_ > 0.02f) {
      s->SetVolume(0.6f * slip_);
      s->SetPitch(0.9f + 0.25f * slip_);
      if (!s->isPlaying()) s->Play();
    } else if (s->isPlaying()) {
      s->Stop();
    }
  }

  // The gauge: a tick as it shows, and a higher one at each step it fills.
  const cb::Image* g = gm->parkingImage.get();
  const float fill = g && g->gameObject().activeInHierarchy() ? g->fillAmount : -1.f;
  if (fill >= 0.f && fill != lastFill_)
    if (cb::AudioSource* s = gauge.get()) {
      s->SetPitch(1.f + fill);
      s->Play();
    }
  lastFill_ = fill;
}

CB_DEFINE_CLASS(DrivingSounds, cb::Component)
void DrivingSounds::Describe(cb::ClassBuilder<DrivingSounds>& c) {
  c.field("squeal", &DrivingSounds::squeal)
      .field("gauge", &DrivingSounds::gauge)
      .property("slip", [](const DrivingSounds& self) { return self.slip(); });
}

}  // namespace curbside
