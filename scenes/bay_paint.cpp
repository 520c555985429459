/*
 * Reads the parking gauge each late update, eases a shown value towards it and blends the floor's
 * colour and glow by that value. Reaching full starts a burst of confetti, whose pieces are
 * created at the first burst and reused later. Apply does both jobs in one pass, with the confetti
 * ahead of the paint, so pieces keep moving even when there is no floor to paint.
 */
#include "scenes/bay_paint.h"

#include <algorithm>

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace curbside {

CB_DEFINE_CLASS(BayPaint, cb::Component)
void BayPaint::Describe(cb::ClassBuilder<BayPaint>& c) {
  c.field("fill", &BayPaint::fill)
      .property("shown", [](const BayPaint& b) { return b.shown(); })
      .property("confettiCount", [](const BayPaint& b) { return b.confettiCount(); });
}

namespace {
constexpr float kConfettiLife = 2.6f;
const cb::Color kConfetti[] = {{1.f, 0.85f, 0.1f, 1.f},
                               {0.95f, 0.3f, 0.3f, 1.f},
                               {0.3f, 0.7f, 1.f, 1.f},
                               {0.4f, 0.9f, 0.4f, 1.f},
                               {1.f, 1.f, 1.f, 1.f}};
}  // namespace

// A piece counts while its age is below its life; landing or leaving the bay plays no part.
int BayPaint::confettiCount() const {
  int n = 0;
  for (const Piece& p : confetti_) n += p.age < kConfettiLife;
  return n;
}

float BayPaint::Random(float lo, float hi) {
  // These shifts and xors never turn a non-zero seed into zero, but a zero seed would stay zero
  // and give lo every time.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The low 24 bits fit a float exactly, so the share runs from 0 to 1 with both ends possible.
  return lo + (hi - lo) * static_cast<float>(seed_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void BayPaint::Celebrate() {
  cb::Engine& engine = cb::Engine::Get();
  if (confetti_.empty())
    for (int i = 0; i < 30; ++i) {
      cb::GameObject* g = engine.CreateObject("Confetti", &gameObject());
      auto* r = g->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Box"), kConfetti[i % 5]);
      r->material.emission = cb::Color{cb::Vec3{kConfetti[i % 5]} * 0.4f, 1.f};
      r->material.castsShadow = false;
      r->visible = false;
      confetti_.push_back(Piece{cb::Ref<cb::GameObject>(g)});
    }
  for (Piece& p : confetti_) {
    // Resetting the age revives every piece, including any still in flight from an earlier burst.
    p.age = 0.f;
    p.velocity = {Random(-2.5f, 2.5f), Random(5.f, 8.f), Random(-2.5f, 2.5f)};
    if (cb::GameObject* g = p.obj.get()) {
      g->transform().SetLocalPosition({Random(-0.8f, 0.8f), 0.3f, Random(-1.5f, 1.5f)});
      g->transform().SetLocalScale({0.16f, 0.02f, 0.1f});
      if (auto* r = g->GetComponent<cb::MeshRenderer>()) r->visible = true;
    }
  }
}

void BayPaint::Apply() {
  // With no manager, no image or a hidden image the gauge counts as 0, so the paint fades and the
  // next full gauge can celebrate again.
  float gauge = 0.f;
  if (GameManager* gm = GameManager::instance.get())
    if (cb::Image* image = gm->parkingImage.get())
      if (image->gameObject().activeInHierarchy()) gauge = std::clamp(image->fillAmount, 0.f, 1.f);
  // The gauge moves in steps; the paint follows smoothly.
  const float rate = 4.f * cb::Time::deltaTime();
  // At most 4 units a second: a 0.02 s frame allows 0.08, so a jump from 0 to 0.5 takes seven
  // frames.
  shown_ += std::clamp(gauge - shown_, -rate, rate);
  if (gauge >= 1.f && !celebrated_) Celebrate();
  // Stored after the test above, so a gauge that stays full bursts once and must drop below 1
  // first to burst again.
  celebrated_ = gauge >= 1.f;
  const float dt = cb::Time::deltaTime();
  for (Piece& p : confetti_) {
    if (p.age >= kConfettiLife) continue;
    p.age += dt;
    cb::GameObject* piece = p.obj.get();
    if (!piece) continue;
    // Hides the piece in the frame its life ends; later frames skip it at the top of the loop.
    if (p.age >= kConfettiLife) {
      if (auto* r = piece->GetComponent<cb::MeshRenderer>()) r->visible = false;
      continue;
    }
    // Paper flutters: it falls slowly and tumbles.
    p.velocity.y = std::max(p.velocity.y - 9.81f * dt, -1.2f);
    p.velocity.x *= 1.f - 0.8f * dt;
    p.velocity.z *= 1.f - 0.8f * dt;
    piece->transform().SetLocalPosition(piece->transform().localPosition() + p.velocity * dt);
    piece->transform().SetLocalRotation(cb::QuatFromEuler({p.age * 400.f, p.age * 250.f, 0.f}));
  }
  cb::GameObject* g = fill.get();
  auto* r = g ? g->GetComponent<cb::MeshRenderer>() : nullptr;
  if (!r) return;
  // bright lies 60% of the way to light green: a red of 0.22 becomes 0.418. At shown_ = 0 the
  // floor has its plain colour and no glow.
  const cb::Vec3 base{colour}, bright = glm::mix(base, cb::Vec3{0.55f, 1.f, 0.6f}, 0.6f);
  r->material.color = cb::Color{glm::mix(base, bright, shown_), 1.f};
  r->material.emission = cb::Color{bright * (0.9f * shown_), 1.f};
}

}  // namespace curbside
