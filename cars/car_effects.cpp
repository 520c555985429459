/*
 * Shows tyre smoke, skid marks and collision debris for one car, from two fixed pools of
 * renderers. Start fills the pools; Update ages what is showing, then decides from the car's
 * motion, pedals and wheels whether it skids and, if so, lays marks and emits smoke. A collision
 * sends dust and bits through the same Emit. Each pool is a ring whose next slot is taken even if
 * it is still showing. A bit per slot records which are live; a piece shown without its bit would
 * not age and would stay on screen.
 */
#include "cars/car_effects.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_controller.h"

namespace curbside {

namespace {
// Steady smoke alone fits: two puffs every 0.06 s, each gone within 1.4 s, make at most 24 pairs,
// or 48.
constexpr std::size_t kPuffs = 48;
constexpr std::size_t kMarks = 120;
constexpr float kMarkLife = 8.f;  // seconds a skid mark takes to fade away
constexpr float kMarkAlpha = 0.6f;
constexpr float kSmokeEvery = 0.06f;  // seconds between puffs while skidding
const cb::Color kSmoke{0.86f, 0.86f, 0.88f, 0.5f};
const cb::Color kDust{0.66f, 0.58f, 0.46f, 0.6f};
const cb::Color kDebris{0.2f, 0.2f, 0.22f, 1.f};
static_assert(kPuffs <= 64 && kMarks <= 128, "a bit per pooled piece");

// Slot 70 has bit 6 of word 1: a pool of more than 64 slots picks the word by i / 64.
constexpr std::uint64_t Bit(std::size_t i) { return std::uint64_t{1} << (i % 64); }

}  // namespace

CB_DEFINE_CLASS(CarEffects, cb::Component)
void CarEffects::Describe(cb::ClassBuilder<CarEffects>& c) {
  c.property("skidding", [](const CarEffects& e) { return e.skidding(); })
      .property("puffCount", [](const CarEffects& e) { return e.puffCount(); })
      .property("markCount", [](const CarEffects& e) { return e.markCount(); });
}

// A xorshift step, which never reaches 0 from a seed that isn't 0; a seed of 0 would give `lo` for
// ever. A float holds the low 24 bits exactly, and they are scaled to a share from 0 to 1.
float CarEffects::Random(float lo, float hi) {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return lo + (hi - lo) * static_cast<float>(seed_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void CarEffects::Start() { MakePools(); }

void CarEffects::MakePools() {
  if (holder_.get()) return;
  cb::Engine& engine = cb::Engine::Get();
  cb::GameObject* holder = engine.CreateObject(gameObject().name + "Effects");
  holder_ = holder;
  for (std::size_t i = 0; i < kPuffs; ++i) {
    cb::GameObject* g = engine.CreateObject("Puff", holder);
    auto* r = g->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Box"), kSmoke);
    r->visible = false;
    r->material.castsShadow = false;
    r->material.specular = 0.f;
    puffs_.push_back(Puff{cb::Ref<cb::MeshRenderer>(r)});
  }
  for (std::size_t i = 0; i < kMarks; ++i) {
    cb::GameObject* g = engine.CreateObject("SkidMark", holder);
    auto* r =
        g->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Plane"), cb::Color{0.05f, 0.05f, 0.06f, kMarkAlpha});
    r->visible = false;
    r->material.castsShadow = false;
    r->material.specular = 0.f;
    // Starts at its full life, so that an unused mark counts as faded; an unused puff has age and
    // life both 0, which does the same.
    marks_.push_back(Mark{cb::Ref<cb::MeshRenderer>(r), kMarkLife});
  }
}

int CarEffects::puffCount() const {
  int n = 0;
  for (const Puff& p : puffs_) n += p.age < p.life;
  return n;
}

int CarEffects::markCount() const {
  int n = 0;
  for (const Mark& m : marks_) n += m.age < kMarkLife;
  return n;
}

void CarEffects::Emit(const cb::Vec3& at, const cb::Vec3& velocity, float life, float size, const cb::Color& colour,
                      bool debris) {
  if (puffs_.empty()) return;
  const std::size_t i = nextPuff_;
  Puff& p = puffs_[i];
  nextPuff_ = (nextPuff_ + 1) % puffs_.size();
  p.velocity = velocity;
  p.age = 0.f;
  p.life = life;
  p.size = size;
  p.colour = colour;
  p.debris = debris;
  if (p.age < p.life) livePuffs_ |= Bit(i);
  if (cb::MeshRenderer* r = p.renderer.get()) {
    cb::Transform& t = r->transform();
    t.SetLocalPosition(at);
    t.SetLocalRotation(cb::QuatFromEuler(cb::Vec3(Random(0.f, 360.f), Random(0.f, 360.f), 0.f)));
    t.SetLocalScale(cb::Vec3(size));
    r->visible = true;
    r->material.color = colour;
  }
}

void CarEffects::LayMark(int wheel, const cb::Vec3& from, const cb::Vec3& to) {
  const cb::Vec3 d = to - from;
  const float length = glm::length(cb::Vec2(d.x, d.z));
  if (length < 0.02f || marks_.empty()) return;
  const std::size_t i = nextMark_;
  Mark& m = marks_[i];
  nextMark_ = (nextMark_ + 1) % marks_.size();
  m.age = 0.f;
  liveMarks_[i / 64] |= Bit(i);
  if (cb::MeshRenderer* r = m.renderer.get()) {
    cb::Transform& t = r->transform();
    // The strip lies just above its contact points, the second wheel's 0.0005 higher than the
    // first's, so that crossing strips don't share a plane and flicker.
    t.SetLocalPosition((from + to) * 0.5f + cb::Vec3(0.f, 0.02f + 0.0005f * static_cast<float>(wheel), 0.f));
    // Turns the strip's Z axis along the way travelled: a step straight along X gives 90 degrees.
    t.SetLocalRotation(cb::QuatFromEuler(cb::Vec3(0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f)));
    // The extra 0.04 is there so that neighbouring strips overlap.
    t.SetLocalScale(cb::Vec3(0.22f, 1.f, length + 0.04f));
    r->visible = true;
  }
}

void CarEffects::AgePuffs(float dt) {
  // In pool order, as a walk over the whole pool would take them.
  for (std::uint64_t left = livePuffs_; left != 0; left &= left - 1) {
    // `left` is a copy, so bits of livePuffs_ can be cleared inside the loop. With binary 1010
    // left, this gives 1 and then 3.
    const auto i = static_cast<std::size_t>(std::countr_zero(left));
    Puff& p = puffs_[i];
    p.age += dt;
    if (p.age >= p.life) livePuffs_ &= ~Bit(i);
    cb::MeshRenderer* r = p.renderer.get();
    if (!r) continue;
    if (p.age >= p.life) {
      r->visible = false;
      continue;
    }
    const float t = p.age / p.life;
    if (p.debris) {
      p.velocity.y -= 9.81f * dt;
      cb::Vec3 at = r->transform().localPosition() + p.velocity * dt;
      if (at.y < 0.03f) {
        // The bit is held at this height and loses 70% of its speed; gravity pulls it under again
        // in the next frame, so it comes to rest within a few frames.
        at.y = 0.03f;
        p.velocity *= 0.3f;
      }
      r->transform().SetLocalPosition(at);
    } else {
      // The limit of 0 keeps a long frame from reversing the puff: past 2/3 s the factor would be
      // negative.
      p.velocity *= std::max(0.f, 1.f - 1.5f * dt);
      cb::Transform& puff = r->transform();
      puff.SetLocalPosition(puff.localPosition() + p.velocity * dt);
      puff.SetLocalScale(cb::Vec3(p.size * (1.f + 2.5f * t)));
      r->material.color = cb::Color(cb::Vec3(p.colour), p.colour.a * (1.f - t));
    }
  }
}

void CarEffects::AgeMarks(float dt) {
  for (std::size_t word = 0; word < liveMarks_.size(); ++word)
    for (std::uint64_t left = liveMarks_[word]; left != 0; left &= left - 1) {
      const std::size_t i = word * 64 + static_cast<std::size_t>(std::countr_zero(left));
      Mark& m = marks_[i];
      m.age += dt;
      if (m.age >= kMarkLife) liveMarks_[word] &= ~Bit(i);
      if (cb::MeshRenderer* r = m.renderer.get()) {
        if (m.age >= kMarkLife) {
          r->visible = false;
        } else {
          const float t = m.age / kMarkLife;
          // Fades slowly at first: at 4 s, t is 0.5 and the alpha 0.45; at 6 s it is about 0.26.
          r->material.color.a = kMarkAlpha * (1.f - t * t);
        }
      }
    }
}

void CarEffects::Update() {
  const float dt = cb::Time::deltaTime();
  // The puffs rise and spread, thinning out; the bits fly and fall. Most frames none is showing.
  if (livePuffs_ != 0) AgePuffs(dt);
  if (liveMarks_[0] != 0 || liveMarks_[1] != 0) AgeMarks(dt);

  const cb::CarController* car = gameObject().GetComponent(car_);
  const cb::Rigidbody* rb = gameObject().GetComponent<cb::Rigidbody>();
  skidding_ = false;
  if (!car || !rb || !car->isActiveAndEnabled() || dt <= 0.f) {
    // Forgetting the last contact points keeps the next skid from being joined to this one by a
    // long strip.
    hadLast_ = false;
    return;
  }
  const cb::Vec3 v = rb->velocity();
  const float slip = std::abs(glm::dot(v, gameObject().transform().right()));
  // A slide, a hard brake or the handbrake at speed, on the ground. The speed and the wheels are
  // asked only when the answer hangs on them: most frames neither pedal is down.
  const float pedal = car->reversing() ? car->throttleInput : car->brakeInput;
  bool cause = slip > 3.f;
  if (!cause && (pedal > 0.6f || car->handbrakeInput > 0.5f)) {
    const float kmh = std::abs(car->speed());
    // At 15 km/h a full brake alone is no cause but the handbrake is, as its limit is 10 and not
    // 18.
    cause = (pedal > 0.6f && kmh > 18.f) || (car->handbrakeInput > 0.5f && kmh > 10.f);
  }
  skidding_ = cause && car->wheelsOnGround() >= 2;
  if (!skidding_) {
    hadLast_ = false;
    return;
  }
  // Where the rear tyres touch the ground.
  cb::Vec3 contact[2];
  int found = 0;
  for (const cb::WheelSetup& w : car->wheels) {
    // Unsteered wheels are taken as the rear ones, the first two that have a visual. Their order
    // in the list must not change between frames, as contact[k] is paired with lastWheel_[k].
    if (w.steered || found == 2) continue;
    if (const cb::GameObject* g = w.visual.get())
      contact[found++] = g->transform().position() - cb::Vec3(0.f, w.radius, 0.f);
  }
  if (found < 2) {
    hadLast_ = false;
    return;
  }
  if (hadLast_)
    for (int k = 0; k < 2; ++k) LayMark(k, lastWheel_[k], contact[k]);
  lastWheel_[0] = contact[0];
  lastWheel_[1] = contact[1];
  hadLast_ = true;
  smokeClock_ += dt;
  // A long frame makes up the rounds it missed: 0.13 s on the clock gives two and leaves 0.01 for
  // later.
  while (smokeClock_ >= kSmokeEvery) {
    smokeClock_ -= kSmokeEvery;
    for (const cb::Vec3& c : contact)
      Emit(c + cb::Vec3(0.f, 0.2f, 0.f),
           cb::Vec3(Random(-0.4f, 0.4f), Random(0.4f, 1.f), Random(-0.4f, 0.4f)) - v * 0.1f, Random(0.9f, 1.4f),
           Random(0.25f, 0.4f), kSmoke, false);
  }
}

void CarEffects::OnCollisionEnter(const cb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Obstacle")) return;
  const cb::Vec3 at = collision.point;
  // With the bits below, one hit takes 16 of the 48 slots, so three hits close together fill the
  // pool.
  for (int i = 0; i < 10; ++i)
    Emit(at + cb::Vec3(Random(-0.3f, 0.3f), Random(0.f, 0.4f), Random(-0.3f, 0.3f)),
         cb::Vec3(Random(-1.5f, 1.5f), Random(0.3f, 1.5f), Random(-1.5f, 1.5f)), Random(0.8f, 1.5f), Random(0.3f, 0.5f),
         kDust, false);
  for (int i = 0; i < 6; ++i)
    Emit(at + cb::Vec3(0.f, 0.3f, 0.f), cb::Vec3(Random(-3.f, 3.f), Random(2.f, 4.5f), Random(-3.f, 3.f)),
         Random(1.2f, 1.8f), Random(0.06f, 0.12f), kDebris, true);
}

// The holder isn't a child of the car, so it would stay in the scene after the car is gone.
void CarEffects::OnDestroy() {
  if (cb::GameObject* h = holder_.get()) cb::Engine::Get().Destroy(h);
}

}  // namespace curbside
