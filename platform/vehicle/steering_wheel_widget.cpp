#include "platform/vehicle/steering_wheel_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/ui/pointer_system.h"

namespace cb {

CB_DEFINE_CLASS(SteeringWheelWidget, cb::Component)

void SteeringWheelWidget::Describe(ClassBuilder<SteeringWheelWidget>& c) {
  c.field("maximumSteeringAngle", &SteeringWheelWidget::maximumSteeringAngle)
      .field("returnSpeed", &SteeringWheelWidget::returnSpeed)
      .property("input", [](const SteeringWheelWidget& self) { return self.input(); })
      .property("angle", [](const SteeringWheelWidget& self) { return self.angle(); })
      .property("held", [](const SteeringWheelWidget& self) { return self.held(); })
      .op("Hold", &SteeringWheelWidget::Hold)
      .op("Release", &SteeringWheelWidget::Release)
      .op("PointerUp", &SteeringWheelWidget::PointerUp);
}

namespace {

// Direction of the pointer seen from the centre, degrees; with y down, it grows clockwise.
float PointerAngle(const Vec2& pointer, const Vec2& centre) {
  const Vec2 d = pointer - centre;
  return glm::degrees(std::atan2(d.y, d.x));
}

// The pointer and the wheel's centre of the hook being run, y down; false outside the pointer system's hooks.
bool HookPointer(Vec2& pointer, Vec2& centre) {
  const PointerEvent* e = PointerSystem::currentEvent();
  if (!e) return false;
  const float h = e->screenSize.y;
  const Vec2 c = e->screenRect.center();
  pointer = Vec2{e->position.x, h - e->position.y};
  centre = Vec2{c.x, h - c.y};
  return true;
}

}  // namespace

void SteeringWheelWidget::OnMouseDown() {
  Vec2 pointer, centre;
  if (HookPointer(pointer, centre)) PointerDown(pointer, centre);
}

void SteeringWheelWidget::OnMouseDrag() {
  Vec2 pointer, centre;
  const PointerEvent* e = PointerSystem::currentEvent();
  if (e && e->delta != Vec2{0.f} && HookPointer(pointer, centre)) PointerDrag(pointer, centre);
}

float SteeringWheelWidget::input() const {
  return maximumSteeringAngle > 0 ? std::clamp(angle_ / maximumSteeringAngle, -1.f, 1.f) : 0.f;
}

void SteeringWheelWidget::PointerDown(const Vec2& pointer, const Vec2& centre) {
  held_ = true;
  lastPointerAngle_ = PointerAngle(pointer, centre);
}

void SteeringWheelWidget::PointerDrag(const Vec2& pointer, const Vec2& centre) {
  if (!held_) return;
  const float now = PointerAngle(pointer, centre);
  // The shorter way round, so crossing the left side (180 / -180) adds up.
  const float delta = std::remainder(now - lastPointerAngle_, 360.f);
  lastPointerAngle_ = now;
  angle_ = std::clamp(angle_ + delta, -maximumSteeringAngle, maximumSteeringAngle);
  ShowAngle();
}

void SteeringWheelWidget::Hold(float in) {
  held_ = true;
  angle_ = std::clamp(in, -1.f, 1.f) * maximumSteeringAngle;
  ShowAngle();
}

void SteeringWheelWidget::Update() {
  if (held_ || angle_ == 0.f) return;
  const float step = returnSpeed * Time::unscaledDeltaTime();
  angle_ = angle_ > 0 ? std::max(0.f, angle_ - step) : std::min(0.f, angle_ + step);
  ShowAngle();
}

void SteeringWheelWidget::OnDisable() {
  held_ = false;
  angle_ = 0.f;
  ShowAngle();
}

void SteeringWheelWidget::ShowAngle() {
  // UI space has y up: clockwise on screen is a negative turn about Z.
  transform().SetLocalRotation(glm::angleAxis(glm::radians(-angle_), Vec3(0.f, 0.f, 1.f)));
}

}  // namespace cb
