/*
 * Steps a state machine: each Update settles which state is current, moves its clip time on, sends
 * the events that were passed and finally calls the pose. Every way into a state runs through
 * Enter, which raises entry_; code that has sent an event compares entry_ to learn whether the
 * state changed meanwhile. state_ is an index into playing_, not controller, so those two change
 * together. Setting a parameter only stores it and counts the write; the next Update acts on it.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {

CB_DEFINE_CLASS(Animator, Component)
void Animator::Describe(ClassBuilder<Animator>& c) {
  c.op("SetBool", &Animator::SetBool)
      .op("SetInteger", &Animator::SetInteger)
      .op("Play", &Animator::Play)
      .field("unscaledTime", &Animator::unscaledTime)
      .field("eventTarget", &Animator::eventTarget)
      .property("state", [](const Animator& a) { return a.currentState(); })
      .property("stateTime", [](const Animator& a) { return a.stateTime(); });
}

namespace {
const std::string kNoState;
}

void Animator::SetParameter(std::string_view name, int value) {
  // Counts every write, even of an unchanged value, so that TryTransitions discards its remembered
  // result and looks again.
  ++paramsSet_;
  auto it = params_.find(name);
  if (it == params_.end())
    params_.emplace(std::string(name), value);
  else
    it->second = value;
}

int Animator::Parameter(std::string_view name) const {
  auto it = params_.find(name);
  if (it != params_.end()) return it->second;
  // Defaults come from controller, not playing_, so after a swap the new defaults are read at
  // once; values already set still win.
  if (controller)
    for (const auto& p : controller->parameters())
      if (p.name == name) return p.defaultValue;
  return 0;
}

void Animator::SetBool(std::string_view name, bool value) { SetParameter(name, value ? 1 : 0); }
bool Animator::GetBool(std::string_view name) const { return Parameter(name) != 0; }
void Animator::SetInteger(std::string_view name, int value) { SetParameter(name, value); }
int Animator::GetInteger(std::string_view name) const { return Parameter(name); }

const std::string& Animator::currentState() const {
  if (!playing_ || state_ < 0) return kNoState;
  return playing_->states()[static_cast<std::size_t>(state_)].name;
}

bool Animator::stateFinished() const {
  if (!playing_ || state_ < 0) return false;
  const AnimationClip& clip = playing_->states()[static_cast<std::size_t>(state_)].clip;
  // A clip of zero duration counts as finished as soon as it is entered.
  return !clip.loop && time_ + kTimeEpsilon >= clip.duration();
}

void Animator::Enter(int index) {
  playing_ = controller;
  state_ = index;
  ++entry_;
  // A default Unmoved has a null controller, which Update never brings to TryTransitions, so the
  // next look is a full one.
  unmoved_ = {};
  time_ = 0;
  // Lies below 0, so an event at time 0 still falls inside the first range fired.
  firedTo_ = -1;
  const TimeState& t = Engine::Get().time();
  // Both clocks are noted whichever one is in use, so switching unscaledTime mid-state causes no
  // jump.
  lastGameTime_ = t.time;
  lastRealTime_ = t.unscaledTime;
}

void Animator::Play(std::string_view state) {
  if (controller)
    for (std::size_t i = 0; i < controller->states().size(); ++i)
      if (controller->states()[i].name == state) {
        // The index was found in controller, and Enter makes that the playing one, so this is
        // right even just after a swap.
        Enter(static_cast<int>(i));
        return;
      }
  log::Error("Animator.Play: no state " + std::string(state) + " on " + name());
}

void Animator::OnEnable() {
  if (controller && controller->defaultState()) Enter(0);
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const int v = Parameter(c.parameter);
  switch (c.mode) {
    case ConditionMode::If: return v != 0;
    case ConditionMode::IfNot: return v == 0;
    case ConditionMode::Equals: return v == c.threshold;
    case ConditionMode::NotEqual: return v != c.threshold;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
  }
  return false;
}

void Animator::TryTransitions() {
  // Whether a transition holds depends on the state, the parameters, whether the clip has
  // ended and the controllers; with none of them changed since a look that found none, none
  // holds now either.
  const Unmoved now{controller.get(), playing_.get(), state_, paramsSet_, stateFinished()};
  if (now == unmoved_) return;
  // Refers to a string inside playing_, which stays put until Enter is called below.
  const std::string& current = currentState();
  for (const AnimatorTransition& t : playing_->transitions()) {
    if (!t.from.empty() && t.from != current) continue;
    // Keeps a transition from any state from restarting its own target every frame while its
    // conditions hold.
    if (t.to == current) continue;
    if (t.atEnd && !stateFinished()) continue;
    // With no conditions this stays true, so an atEnd transition can depend on the clip's end
    // alone.
    bool all = true;
    for (const auto& c : t.conditions) all = all && Holds(c);
    if (!all) continue;
    const AnimatorState* target = playing_->FindState(t.to);
    if (!target) continue;
    // The states lie in one vector, so the pointer difference is the index. At most one transition
    // is taken per call.
    Enter(static_cast<int>(target - playing_->states().data()));
    return;
  }
  unmoved_ = now;
}

bool Animator::FireUpTo(double upTo) {
  const double from = firedTo_;
  // Moved on before anything is sent: an event that enters a state resets firedTo_ to -1, and
  // writing it afterwards would lose that.
  firedTo_ = upTo;
  const auto due = [from, upTo](const AnimationEvent& e) {
    // The same tolerance at both ends prevents double firing. With 1e-6, an event at 0.5 fires at
    // clip time 0.4999995; in the next frame 0.5 is not above 0.4999995 + 1e-6, so it is left out.
    return e.time > from + kTimeEpsilon && e.time <= upTo + kTimeEpsilon;
  };
  // Most frames pass no event: then there is nothing to hold on to.
  const AnimationClip& clip = playing_->states()[static_cast<std::size_t>(state_)].clip;
  if (std::none_of(clip.events.begin(), clip.events.end(), due)) return true;
  const std::uint64_t entry = entry_;
  const auto ctl = playing_;  // an event may swap the controller: the clip stays while ctl holds it
  for (const AnimationEvent& e : clip.events) {
    if (!due(e)) continue;
    // Looked up again for each event, since the one before may have changed or destroyed the
    // target.
    GameObject* receiver = eventTarget.get();
    (receiver ? *receiver : gameObject()).SendMessage(e.function, {}, SendMessageOptions::DontRequireReceiver);
    // Also stops when an event disabled the animator; the caller then skips the pose.
    if (entry_ != entry || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::Advance(double dt) {
  // The reference stays valid as long as FireUpTo returns true, because playing_ changes only in
  // Enter; on false, return without touching it.
  const AnimationClip& clip = playing_->states()[static_cast<std::size_t>(state_)].clip;
  const double d = clip.duration();
  if (!clip.loop || d <= 0) {
    time_ += dt;
    // time_ runs on past the end, but events are fired only up to d, so nothing falls due again
    // after that.
    if (!FireUpTo(time_ < d ? time_ : d)) return;
  } else {
    double next = time_ + dt;
    // Each turn finishes one cycle. With d = 1, time_ = 0.9 and dt = 1.3, next is 2.2: events fire
    // up to 1 twice, and 0.2 is left for the new cycle. The guard caps the cycles handled in one
    // call.
    for (int guard = 0; guard < 1000 && next + kTimeEpsilon >= d; ++guard) {
      if (!FireUpTo(d)) return;
      next -= d;
      time_ = 0;
      firedTo_ = -1;
    }
    // The tolerance can end a cycle slightly early and leave next just below 0.
    time_ = next < 0 ? 0 : next;
    if (!FireUpTo(time_)) return;
  }
  if (clip.pose) clip.pose(gameObject(), static_cast<float>(clip.loop || time_ < d ? time_ : d));
}

void Animator::Update() {
  if (!controller) return;
  if (playing_ != controller || state_ < 0) {
    if (!controller->defaultState()) return;
    Enter(0);
  }
  // Clip time follows the engine's double-precision clock from the moment the
  // state was entered, so events fall due exactly like timed calls do.
  const TimeState& t = Engine::Get().time();
  double dt = unscaledTime ? t.unscaledTime - lastRealTime_ : t.time - lastGameTime_;
  lastGameTime_ = t.time;
  lastRealTime_ = t.unscaledTime;
  const std::uint64_t entry = entry_;
  TryTransitions();
  // The elapsed time belonged to the state just left. Advancing by 0 still fires the new state's
  // events at 0 in this frame.
  if (entry_ != entry) dt = 0;  // entered just now
  Advance(dt < 0 ? 0 : dt);
}

}  // namespace cb
