/*
 * Keeps all tweens in one list and moves each along its curve once a frame. Start appends an
 * entry; AfterUpdate reads the clock, writes the interpolated value and hands those that are due
 * to Complete. Stopping, replacing and completing only mark an entry dead, since they can happen
 * while AfterUpdate walks the list. Entries are erased at the end of that pass.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/core/log.h"

namespace cb {

namespace {
TweenSystem* g_current = nullptr;

// Bit i of the mask stands for component i: XZ is 5, binary 101, so components 0 and 2 are driven
// and 1 is not.
bool Drives(TweenAxes axes, int i) { return (static_cast<unsigned>(axes) >> i) & 1u; }
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
  g_current = this;
}

TweenSystem::~TweenSystem() {
  // The engine may be gone or replaced by now, so only the one that was joined is asked to remove
  // this system.
  if (Engine::Exists() && &Engine::Get() == &engine_) engine_.RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::Current() { return g_current; }

double TweenSystem::Clock(bool unscaled) const { return unscaled ? engine_.time().unscaledTime : engine_.time().time; }

TweenHandle TweenSystem::Start(GameObject& obj, TweenKind kind, const TweenArgs& args) {
  Ref<GameObject> ref(&obj);
  for (Entry& e : tweens_)
    if (!e.dead && e.kind == kind && e.obj == ref) {
      e.dead = true;
      anyDead_ = true;
    }
  // Ids start at 1, which leaves 0 free for the handle that means none.
  Entry e{++nextId_, ref, kind, args, !(args.onCompleteTarget == Ref<GameObject>()), 0, 0};
  const double now = Clock(args.ignoreTimeScale);
  // Negative delays and times count as zero. At clock 10, a delay of 0.5 and a time of 2 give
  // begin 10.5 and end 12.5.
  e.begin = now + std::max(0.f, args.delay);
  e.end = e.begin + std::max(0.f, args.time);
  // With no delay the start value is read at the call, so later changes before the next
  // AfterUpdate do not shift it.
  if (args.delay <= 0.f && obj.activeInHierarchy()) {
    e.from = Read(e);
    e.started = true;
  }
  tweens_.push_back(std::move(e));
  return {nextId_};
}

void TweenSystem::Stop(const GameObject& obj) {
  Ref<GameObject> ref(const_cast<GameObject*>(&obj));
  for (Entry& e : tweens_)
    if (e.obj == ref && !e.dead) {
      e.dead = true;
      anyDead_ = true;
    }
}

void TweenSystem::Stop(TweenHandle handle) {
  for (Entry& e : tweens_)
    if (e.id == handle.id && !e.dead) {
      e.dead = true;
      anyDead_ = true;
    }
}

bool TweenSystem::IsRunning(const GameObject& obj) const {
  Ref<GameObject> ref(const_cast<GameObject*>(&obj));
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Entry& e) { return !e.dead && e.obj == ref; });
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
  return handle && std::any_of(tweens_.begin(), tweens_.end(),
                               [&](const Entry& e) { return !e.dead && e.id == handle.id && e.obj; });
}

std::size_t TweenSystem::Count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return !e.dead && e.obj; }));
}

Vec3 TweenSystem::Read(const Entry& e) const {
  const Transform& t = e.obj.get()->transform();
  if (e.kind == TweenKind::Scale) return t.localScale();
  return e.args.isLocal ? t.localPosition() : t.position();
}

void TweenSystem::Write(Entry& e, const Vec3& value) {
  Transform& t = e.obj.get()->transform();
  if (e.kind == TweenKind::Scale)
    t.SetLocalScale(value);
  else if (e.args.isLocal)
    t.SetLocalPosition(value);
  else
    t.SetPosition(value);
}

void TweenSystem::AfterUpdate() {
  if (tweens_.empty()) return;  // most frames of a level
  // Tweens started by a completion call begin with the next pass.
  const std::size_t n = tweens_.size();
  // An index stays valid when a completion call grows the vector; an iterator would not.
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = tweens_[i];
    if (e.dead) continue;
    GameObject* obj = e.obj.get();
    if (!obj || obj->destroyQueued()) {
      e.dead = true;
      anyDead_ = true;
      continue;
    }
    if (!obj->activeInHierarchy()) continue;  // started while inactive: waits
    const double now = Clock(e.args.ignoreTimeScale);
    if (!e.started) {
      if (now + kTimeEpsilon < e.begin) continue;
      e.from = Read(e);
      e.started = true;
    }
    Vec3 v = Read(e);
    // Tested before the division below, so a tween of zero length ends here and never divides by
    // zero.
    if (now + kTimeEpsilon >= e.end) {
      for (int a = 0; a < 3; ++a)
        if (Drives(e.args.axes, a)) v[a] = e.args.ease == Ease::Punch ? e.from[a] : e.args.target[a];
      Write(e, v);
      Complete(i);
      continue;
    }
    // From 2 to 6 with begin 10, end 12 and clock 10.5, progress is 0.25; a linear curve then
    // gives 3.
    const float f = EaseValue(e.args.ease, static_cast<float>((now - e.begin) / (e.end - e.begin)));
    for (int a = 0; a < 3; ++a)
      if (Drives(e.args.axes, a)) v[a] = e.from[a] + (e.args.target[a] - e.from[a]) * f;
    Write(e, v);
  }
  if (anyDead_) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return e.dead; }), tweens_.end());
    anyDead_ = false;
  }
}

void TweenSystem::Complete(std::size_t index) {
  // Copy out first: the call may start tweens (growing the list) or stop others.
  Entry& e = tweens_[index];
  // Marked before the message goes out, so a handler asking IsRunning gets false for this tween.
  e.dead = true;
  anyDead_ = true;
  if (e.args.onComplete.empty()) return;
  const std::string op = e.args.onComplete;
  // A named target that has since been destroyed gets no call; the tweened object does not stand
  // in for it.
  GameObject* target = e.explicitTarget ? e.args.onCompleteTarget.get() : e.obj.get();
  if (!target || target->destroyQueued()) return;
  target->SendMessage(op, {}, SendMessageOptions::RequireReceiver);
}

void TweenSystem::ObjectActiveChanged(GameObject& obj) {
  if (obj.activeInHierarchy() || tweens_.empty()) return;
  Stop(obj);
}

}  // namespace cb
