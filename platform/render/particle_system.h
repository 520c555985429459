#pragma once
// A burst of small pieces thrown out from the object's position: each piece is
// a child object drawn with a shared mesh, flies off at `speed` in a random
// upward direction, falls at 9.81 m/s² times `gravityModifier`, shrinks to
// nothing over its `lifetime` and is destroyed. Pieces move on game time. The
// burst starts when the component first becomes enabled (with
// playOnAwake) or at Play().
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace cb {

class GameObject;

class ParticleSystem : public Component {
  CB_COMPONENT(ParticleSystem)

 public:
  int burstCount = 16;   // pieces per burst
  float lifetime = 1.f;  // seconds each piece lives
  float speed = 3.f;     // launch speed, m/s
  float size = 0.15f;    // edge of a piece at birth, m
  float gravityModifier = 1.f;
  Color color{1.f};
  std::string mesh = "Box";  // a shared mesh of the mesh library
  bool playOnAwake = true;

  /// Throws out a new burst now (pieces already flying go on).
  void Play();
  /// Whether pieces are still flying.
  bool IsAlive() const { return !pieces_.empty(); }
  /// Pieces flying now.
  int particleCount() const { return static_cast<int>(pieces_.size()); }

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Piece {
    Ref<GameObject> obj;
    Vec3 velocity;
    float age;
  };
  std::vector<Piece> pieces_;
  bool played_ = false;
};

}  // namespace cb
