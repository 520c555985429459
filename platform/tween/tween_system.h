#pragma once
// The engine system that runs tweens in the AfterUpdate step of every frame.
// One per engine: the app (or a test) creates it after the engine and destroys
// it before; while it lives, Tween:: calls use it.
//
//   cb::Engine engine;
//   cb::TweenSystem tweens(engine);
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace cb {

class TweenSystem final : public EngineSystem {
 public:
  /// Joins `engine`'s frame and becomes the system Tween:: calls use.
  explicit TweenSystem(Engine& engine);
  /// Leaves the frame; pending tweens are dropped.
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The live system, or nullptr.
  static TweenSystem* Current();

  /// Starts a tween of `kind` on `obj`, replacing the one of that kind it has.
  TweenHandle Start(GameObject& obj, TweenKind kind, const TweenArgs& args);
  /// Ends every tween of `obj` where it stands, without completion calls.
  void Stop(const GameObject& obj);
  /// Ends one tween where it stands, without its completion call.
  void Stop(TweenHandle handle);
  /// Whether `obj` has a tween waiting or running.
  bool IsRunning(const GameObject& obj) const;
  /// Whether that tween is still waiting or running.
  bool IsRunning(TweenHandle handle) const;
  /// Tweens waiting or running.
  std::size_t Count() const;

  /// Advances every tween to the clock; ends those due, with their completion calls.
  void AfterUpdate() override;
  /// Cancels the tweens of an object that was deactivated.
  void ObjectActiveChanged(GameObject& obj) override;

 private:
  struct Entry {
    std::uint64_t id;
    Ref<GameObject> obj;
    TweenKind kind;
    TweenArgs args;
    bool explicitTarget;  // a completion target was named (it may since have been destroyed)
    double begin;         // clock at which the delay is over
    double end;           // clock at which the target is reached
    Vec3 from{0.f};
    bool started = false;
    bool dead = false;
  };

  double Clock(bool unscaled) const;
  Vec3 Read(const Entry& e) const;
  void Write(Entry& e, const Vec3& value);
  void Complete(std::size_t index);

  Engine& engine_;
  std::vector<Entry> tweens_;
  std::uint64_t nextId_ = 0;
  bool anyDead_ = false;
};

}  // namespace cb
