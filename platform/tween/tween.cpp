/*
 * Forwards the static Tween calls to whichever TweenSystem is current and keeps no tween state of
 * its own. Starting a tween without a system logs an error and gives the zero handle, while
 * stopping does nothing and queries answer false. The single-axis scale calls fill in their own
 * arguments and then go through ScaleTo.
 */
#include "platform/tween/tween.h"

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace cb {

namespace {
TweenSystem* SystemFor(const char* what) {
  TweenSystem* s = TweenSystem::Current();
  if (!s) log::Error(std::string("Tween.") + what + ": no tween system");
  return s;
}
}  // namespace

TweenHandle Tween::MoveTo(GameObject& obj, const TweenArgs& args) {
  TweenSystem* s = SystemFor("MoveTo");
  return s ? s->Start(obj, TweenKind::Move, args) : TweenHandle{};
}

TweenHandle Tween::ScaleTo(GameObject& obj, const TweenArgs& args) {
  TweenSystem* s = SystemFor("ScaleTo");
  return s ? s->Start(obj, TweenKind::Scale, args) : TweenHandle{};
}

// args is a copy, so the caller's struct stays as it was; any axes it named are overwritten.
TweenHandle Tween::ScaleToX(GameObject& obj, float x, TweenArgs args) {
  args.target.x = x;
  args.axes = TweenAxes::X;
  return ScaleTo(obj, args);
}

TweenHandle Tween::ScaleToY(GameObject& obj, float y, TweenArgs args) {
  args.target.y = y;
  args.axes = TweenAxes::Y;
  return ScaleTo(obj, args);
}

void Tween::Stop(GameObject& obj) {
  if (TweenSystem* s = TweenSystem::Current()) s->Stop(obj);
}

void Tween::Stop(TweenHandle handle) {
  if (TweenSystem* s = TweenSystem::Current()) s->Stop(handle);
}

bool Tween::IsRunning(const GameObject& obj) {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsRunning(obj);
}

bool Tween::IsRunning(TweenHandle handle) {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsRunning(handle);
}

}  // namespace cb
