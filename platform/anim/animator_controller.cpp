/*
 * Builds the definition by appending to three vectors, with each Add call returning the controller
 * so that calls chain. Animators keep indexes and references into the states, so finish adding
 * before one plays it.
 */
#include "platform/anim/animator_controller.h"

namespace cb {

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
  // Stored as 1 or 0, so an animator reads both kinds of parameter as an int.
  parameters_.push_back({std::move(name), ParameterKind::Bool, initial ? 1 : 0});
  return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string name, int initial) {
  parameters_.push_back({std::move(name), ParameterKind::Int, initial});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip) {
  states_.push_back({std::move(name), std::move(clip)});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions, bool atEnd) {
  // The state names are not checked here; an animator passes over a transition whose target it
  // cannot find.
  transitions_.push_back({std::move(from), std::move(to), std::move(conditions), atEnd});
  return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  // With duplicate names the state added first is found.
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace cb
