#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace cb::test {

/// Appends "<name>.<Hook>" to a shared journal for every lifecycle hook.
class Recorder : public Component {
  CB_COMPONENT(Recorder)
 public:
  static std::vector<std::string>& Journal();
  std::string label;
  int pings = 0;
  void Ping() {
    ++pings;
    Journal().push_back(label + ".Ping");
  }
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  int updates = 0;
  Ref<Recorder> partner;
  int Doubled(int x) const { return 2 * x; }
};

}  // namespace cb::test
