#pragma once
// The lucky-box panel on the test level: three boxes, each in a holder under
// one row, with its reveal (an animator that opens in 0.5 s and calls
// "RerwardOPen" 0.2 s in) and its prize picture; box 3 also has its message.
// Buttons for both outcomes and the result label are on the controller.
#include <string>

#include "platform/anim/animator.h"
#include "results/anim_events.h"
#include "results/exploder.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {

class LuckyTest : public LevelTest {
 protected:
  /// Starts the level with the panel in it (boxes of `pieces` pieces each).
  void StartWithPanel(int pieces = 2);
  /// A box of `pieces` 0.3 m cubes in a row along x, with a mesh each. Build it inside a
  /// build batch (a scene build, or BeginBuild/EndBuild) so that it wakes with its pieces.
  static exploder* MakeBox(const std::string& name, cb::GameObject* parent, cb::Vec3 at, int pieces);
  /// Builds a box alone, in its own batch, `setup` run before it wakes.
  exploder* BuildBox(const std::string& name, cb::Vec3 at, int pieces, void (*setup)(exploder&) = nullptr);

  exploder& box(int n) { return *Obj(("Crate" + std::to_string(n)).c_str()).GetComponent<exploder>(); }
  cb::Animator& reveal(int n) { return *Obj(("Reveal" + std::to_string(n)).c_str()).GetComponent<cb::Animator>(); }
  cb::GameObject& prize(int n) { return Obj(("Prize" + std::to_string(n)).c_str()); }
  /// The frames run until `done` holds (at most `limit`), or -1.
  int FramesUntil(const std::function<bool()>& done, int limit = 600);
};

}  // namespace curbside::test
