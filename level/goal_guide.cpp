#include "level/goal_guide.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"

namespace curbside {

namespace {

// std::lround of a distance (never negative) as an int, without the library call for the
// distances a course has: for 0 <= x < 2^31 the cut-off fraction is exact, and a half rounds up.
int RoundedMetres(float x) {
  if (!(x >= 0.f && x < 2147483648.f)) return static_cast<int>(std::lround(x));
  const auto whole = static_cast<std::int64_t>(x);
  return static_cast<int>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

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
  cb::FollowCamera* cam = camera_.get();
  if (!cam || !cam->gameObject().activeInHierarchy())
    camera_ = cam = cb::Engine::Get().FindObjectOfType<cb::FollowCamera>();
  cb::Vec3 ahead = cam ? cam->transform().forward() : car->transform().forward();
  cb::Vec3 to = target->transform().position() - car->transform().position();
  to.y = ahead.y = 0.f;
  const float length = std::sqrt(to.x * to.x + to.z * to.z);
  cb::GameObject* a = arrow.get();
  if (length > 1e-3f && std::abs(ahead.x) + std::abs(ahead.z) > 1e-4f) {
    // Right of the view is a clockwise turn on screen. The same view and way as last time turn
    // the arrow as last time (set again: something else may have turned it).
    const Heading heading{ahead.x, ahead.z, to.x, to.z};
    if (std::memcmp(&heading, &heading_, sizeof heading) != 0) {
      const float bearing = std::atan2(ahead.z * to.x - ahead.x * to.z, ahead.x * to.x + ahead.z * to.z);
      heading_ = heading;
      turned_ = -glm::degrees(bearing);
      turn_ = glm::angleAxis(-bearing, cb::Vec3(0.f, 0.f, 1.f));
    }
    angle_ = turned_;
    if (a) a->transform().SetLocalRotation(turn_);
  }
  const int m = RoundedMetres(length);
  // There: no way left to point.
  if (a && a->activeSelf() != (m >= 2)) a->SetActive(m >= 2);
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
