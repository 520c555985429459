#pragma once
// Plays an AnimatorController on its object: keeps the parameters, the current
// state and its clip time, and fires the clip's events by name on the object
// (every component that has the operation; none is not an error), or on the
// object named by eventTarget.
//
// - Enabling the animator (or its object) starts the default state from the
//   beginning; parameters keep their values across disable and enable.
// - Each frame, while enabled: the first transition whose conditions hold
//   (from the current state or from any state, never into the current state)
//   enters its target; then the clip advances to the clock (game time, or
//   unscaled time with unscaledTime) and fires the events it passed. An event
//   at clip time t fires in the first frame whose clock is at or past the
//   state's entry time + t (within 1e-6 s), so events at 0 fire in the first
//   frame of the state. Looping clips fire again each cycle; others stop at
//   their end.
// - Parameters that the controller does not declare are made when first set;
//   reading one never set gives false or 0.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {

class Animator final : public Component {
  CB_COMPONENT(Animator)
 public:
  std::shared_ptr<const AnimatorController> controller;
  /// Advance on unscaled time (runs while the time scale is 0).
  bool unscaledTime = false;
  /// Where the clips' events go: the components of this object; none (or destroyed): the animator's own.
  Ref<GameObject> eventTarget;

  /// Sets a bool parameter; transitions see it in the animator's next update.
  void SetBool(std::string_view name, bool value);
  /// A bool parameter: the last value set, else the controller's default, else false.
  bool GetBool(std::string_view name) const;
  /// Sets an integer parameter; transitions see it in the animator's next update.
  void SetInteger(std::string_view name, int value);
  /// An integer parameter: the last value set, else the controller's default, else 0.
  int GetInteger(std::string_view name) const;

  /// Enters the named state at clip time 0 (also when it is the current one). Unknown: an error line.
  void Play(std::string_view state);
  /// The current state's name; empty before the animator has started one.
  const std::string& currentState() const;
  /// Seconds into the current state's clip (looping clips wrap).
  double stateTime() const { return time_; }
  /// Whether the current clip has reached its end (never for looping clips).
  bool stateFinished() const;

  void OnEnable() override;
  void Update() override;

 private:
  void Enter(int index);
  void SetParameter(std::string_view name, int value);
  int Parameter(std::string_view name) const;
  bool Holds(const AnimatorCondition& c) const;
  void TryTransitions();
  void Advance(double dt);
  // Fires the current clip's events in (firedTo_, upTo]; false when firing changed the state.
  bool FireUpTo(double upTo);

  std::map<std::string, int, std::less<>> params_;
  int state_ = -1;
  std::uint64_t entry_ = 0;  // counts state entries, to notice a change made by an event
  double time_ = 0;
  double firedTo_ = -1;
  double lastGameTime_ = 0;  // clocks at the last advance
  double lastRealTime_ = 0;
  std::shared_ptr<const AnimatorController> playing_;  // the controller state_ indexes
  std::uint64_t paramsSet_ = 0;                        // counts parameter writes
  // What TryTransitions last looked at and found no transition for.
  struct Unmoved {
    const AnimatorController* controller = nullptr;
    const AnimatorController* playing = nullptr;
    int state = -1;
    std::uint64_t paramsSet = 0;
    bool finished = false;
    bool operator==(const Unmoved&) const = default;
  };
  Unmoved unmoved_;
};

}  // namespace cb
