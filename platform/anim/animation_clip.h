#pragma once
// One animation: a length, whether it loops, the events it fires by name at
// given times, and optionally a pose function that places the object at a clip
// time (a camera swing, a box opening).
#include <functional>
#include <string>
#include <vector>

namespace cb {

class GameObject;

/// An operation called by name on the animated object when the clip passes `time`.
struct AnimationEvent {
  float time = 0.f;
  std::string function{};
};

struct AnimationClip {
  std::string name{};
  float length = 0.f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events{};
  /// Called every frame the clip plays, with the clip time (0..duration()).
  std::function<void(GameObject&, float time)> pose{};

  /// The clip's length, stretched to its last event if that lies beyond.
  float duration() const {
    float d = length;
    for (const auto& e : events) d = e.time > d ? e.time : d;
    return d;
  }
};

}  // namespace cb
