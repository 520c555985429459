#include "level/goal_guide.h"

#include <cmath>
#include <string>

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"

namespace curbside {

void GoalGuide::Start() {
  if (goal) return;
  cb::Engine& engine = cb::Engine::Get();
  cb::GameObject* g = engine.Find("Bay");
  goal = g ? g : engine.Find("Finish");
}

void GoalGuide::LateUpdate() {
  const GameManager* gm = GameManager::instance.get();
  const cb::GameObject* car = gm ? gm->player.get() : nullptr;
  const cb::GameObject* target = goal.get();
  if (!car || !target) return;
  // Seen from the camera, which may look the other way while the car reverses.
  cb::Vec3 ahead = car->transform().forward();
  cb::FollowCamera* cam = camera_.get();
  if (!cam || !cam->gameObject().activeInHierarchy())
    camera_ = cam = cb::Engine::Get().FindObjectOfType<cb::FollowCamera>();
  if (cam) ahead = cam->transform().forward();
  cb::Vec3 to = target->transform().position() - car->transform().position();
  to.y = ahead.y = 0.f;
  const float length = std::sqrt(to.x * to.x + to.z * to.z);
  if (length > 1e-3f && std::abs(ahead.x) + std::abs(ahead.z) > 1e-4f) {
    // Right of the view is a clockwise turn on screen.
    const float bearing = std::atan2(ahead.z * to.x - ahead.x * to.z, ahead.x * to.x + ahead.z * to.z);
    angle_ = -glm::degrees(bearing);
    if (cb::GameObject* a = arrow.get())
      a->transform().SetLocalRotation(glm::angleAxis(-bearing, cb::Vec3(0.f, 0.f, 1.f)));
  }
  const int m = static_cast<int>(std::lround(length));
  // There: no way left to point.
  if (cb::GameObject* a = arrow.get(); a && a->activeSelf() != (m >= 2)) a->SetActive(m >= 2);
  if (m != metres_) {
    metres_ = m;
    if (cb::Text* t = distanceText.get()) t->text = std::to_string(m) + " m";
  }
}

CB_DEFINE_CLASS(GoalGuide, cb::Component)
void GoalGuide::Describe(cb::ClassBuilder<GoalGuide>& c) {
  c.field("goal", &GoalGuide::goal)
      .field("arrow", &GoalGuide::arrow)
      .field("distanceText", &GoalGuide::distanceText)
      .property("arrowAngle", [](const GoalGuide& self) { return self.arrowAngle(); })
      .property("metres", [](const GoalGuide& self) { return self.metres(); });
}

}  // namespace curbside
