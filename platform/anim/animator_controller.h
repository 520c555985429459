#pragma once
// The shared definition animators play: bool and integer parameters with their
// defaults, named states with one clip each (the first added is the default
// state), and transitions between states chosen by parameter conditions.
//
//   auto ctl = std::make_shared<AnimatorController>();
//   ctl->AddBool("In").AddState("Out", {}).AddState("In", inClip)
//      .AddTransition("Out", "In", {{"In", ConditionMode::If}})
//      .AddTransition("In", "Out", {{"In", ConditionMode::IfNot}});
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace cb {

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

/// One test of a parameter: If / IfNot on a bool, the others on an integer against `threshold`.
struct AnimatorCondition {
  std::string parameter{};
  ConditionMode mode = ConditionMode::If;
  int threshold = 0;
};

struct AnimatorTransition {
  std::string from{};  // empty: from any state
  std::string to{};
  std::vector<AnimatorCondition> conditions{};  // all must hold
  bool atEnd = false;                           // also wait for the from-state's clip to end (non-looping clips)
};

struct AnimatorState {
  std::string name{};
  AnimationClip clip{};
};

enum class ParameterKind { Bool, Int };

struct AnimatorParameter {
  std::string name{};
  ParameterKind kind = ParameterKind::Bool;
  int defaultValue = 0;
};

class AnimatorController {
 public:
  /// Declares a bool parameter with its starting value.
  AnimatorController& AddBool(std::string name, bool initial = false);
  /// Declares an integer parameter with its starting value.
  AnimatorController& AddInteger(std::string name, int initial = 0);
  /// Adds a state; the first one added is where an animator starts.
  AnimatorController& AddState(std::string name, AnimationClip clip);
  /// Adds a transition; transitions are tried in the order added.
  AnimatorController& AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                    bool atEnd = false);

  /// The state of that name, or nullptr.
  const AnimatorState* FindState(std::string_view name) const;
  /// The default state, or nullptr when there are no states.
  const AnimatorState* defaultState() const { return states_.empty() ? nullptr : &states_.front(); }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace cb
