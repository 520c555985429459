#pragma once
// The bay's painted fill brightens as the parking gauge fills: the driver
// sees from the car, not only on the gauge, that the bay is taking the car.
// When the gauge is full, confetti bursts over the bay (pieces from a pool
// made once, with random numbers of their own: play is not touched).
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class BayPaint : public cb::Component {
  CB_COMPONENT(BayPaint)
 public:
  cb::Ref<cb::GameObject> fill;  // the coloured floor
  cb::Color colour{0.22f, 0.4f, 0.7f, 1.f};

  /// How full the gauge was, as the paint last showed it (0..1).
  float shown() const { return shown_; }
  /// Confetti pieces in the air now.
  int confettiCount() const;

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  void Celebrate();
  float Random(float lo, float hi);
  struct Piece {
    cb::Ref<cb::GameObject> obj;
    cb::Vec3 velocity{0.f};
    float age = 1e9f;
  };
  std::vector<Piece> confetti_;
  float shown_ = 0.f;
  bool celebrated_ = false;
  std::uint32_t seed_ = 0x2545f491u;
};

}  // namespace curbside
