#pragma once
// CarEffects: what a car leaves behind. Tyre smoke and dark skid marks while
// it brakes hard or slides (the marks fade away over a few seconds), and a puff
// of dust with a few flying bits where it hits something tagged "Obstacle".
//
// Looks only: the pieces have no colliders, move on game time, come from pools
// made once (no objects made or destroyed while driving), and draw their own
// random numbers, so the game's seeded random stream, and with it play, stays
// as it was.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {
class CarController;
class MeshRenderer;
}  // namespace cb

namespace curbside {

class CarEffects : public cb::Component {
  CB_COMPONENT(CarEffects)

 public:
  /// Whether the tyres are sliding or braking hard now (as of the last frame).
  bool skidding() const { return skidding_; }
  /// Smoke and dust puffs in the air now.
  int puffCount() const;
  /// Skid marks still to be seen.
  int markCount() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const cb::Collision& collision) override;

 private:
  // Each held by the renderer of its pooled object: what ages it every frame is the renderer
  // and the object's transform.
  struct Puff {
    cb::Ref<cb::MeshRenderer> renderer;
    cb::Vec3 velocity{0.f};
    float age = 0.f, life = 0.f, size = 0.f;
    cb::Color colour{1.f};
    bool debris = false;
  };
  struct Mark {
    cb::Ref<cb::MeshRenderer> renderer;
    float age = 0.f;
  };
  void MakePools();
  void Emit(const cb::Vec3& at, const cb::Vec3& velocity, float life, float size, const cb::Color& colour, bool debris);
  void LayMark(int wheel, const cb::Vec3& from, const cb::Vec3& to);
  // One frame of the fading of the puffs and marks still showing.
  void AgePuffs(float dt);
  void AgeMarks(float dt);
  float Random(float lo, float hi);

  cb::Ref<cb::GameObject> holder_;  // at the scene's root: the marks stay where they were laid
  std::vector<Puff> puffs_;
  std::vector<Mark> marks_;
  std::size_t nextPuff_ = 0, nextMark_ = 0;
  cb::Vec3 lastWheel_[2]{cb::Vec3{0.f}, cb::Vec3{0.f}};
  bool hadLast_ = false;
  bool skidding_ = false;
  // Which puffs and marks are still showing (age below life), a bit each in pool order: a frame
  // ages those alone, not the whole pool.
  std::uint64_t livePuffs_ = 0;
  std::array<std::uint64_t, 2> liveMarks_{};
  cb::Ref<cb::CarController> car_;  // kept from frame to frame; looked for again once it is gone
  float smokeClock_ = 0.f;
  std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace curbside
