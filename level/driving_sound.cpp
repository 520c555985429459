// The level controller's side of the driving controls: the brake pedal's
// place and the marked mode button for each steering mode, and the motor and
// brake sounds.
#include <algorithm>

#include "level/game_manager.h"
#include "level/gear_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace curbside {

namespace {

void SetInteractable(const cb::Ref<cb::GameObject>& r, bool on) {
  if (cb::GameObject* g = r.get())
    if (auto* b = g->GetComponent<cb::Button>()) b->interactable = on;
}

}  // namespace

void GameManager::CheckControl(int index) {
  if (index < 0 || index > 2) return;
  // The tilt mode frees the bottom left for the brake; the button of the active mode is greyed.
  const cb::Vec2 anchor = index == 1 ? cb::Vec2(0.f, 0.f) : cb::Vec2(1.f, 0.f);
  const cb::Vec2 position = index == 1 ? cb::Vec2(173.f, 117.f) : cb::Vec2(-373.f, 117.f);
  if (cb::GameObject* brake = brakeNormal.get())
    if (auto* rt = brake->GetComponent<cb::RectTransform>()) {
      rt->SetAnchors(anchor, anchor);
      rt->SetAnchoredPosition(position);
    }
  SetInteractable(steeringBtn, index != 2);
  SetInteractable(accelBtn, index != 1);
  SetInteractable(arrowBtn, index != 0);
}

// Places the brake pedal for the mode, which is all CheckControl does too; no
// setting of the vehicle package changes.
void GameManager::ChangeController(int index) { CheckControl(index); }

cb::Routine GameManager::RampMotorVolume(float step) {
  for (int i = 0; i < 30; ++i) {
    if (cb::AudioSource* s = acceleration.get()) s->SetVolume(std::clamp(s->volume() + step, 0.f, 1.f));
    co_await cb::Wait(0.01f);  // at least one frame
  }
}

void GameManager::Accelerat() {
  if (GearManager::gearisIn != 1) return;
  if (accelRoutine) StopRoutine(accelRoutine);
  accelRoutine = StartRoutine(RampMotorVolume(0.01f));
}

void GameManager::OnReleaseAccel() {
  if (GearManager::gearisIn != 1) return;
  if (accelRoutine) StopRoutine(accelRoutine);
  accelRoutine = StartRoutine(RampMotorVolume(-0.01f));
}

void GameManager::OnBrake() {
  if (cb::AudioSource* s = brakeSource.get()) {
    s->Stop();
    s->Play();
  }
}

}  // namespace curbside
