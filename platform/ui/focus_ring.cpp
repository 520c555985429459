/*
 * Lets the keyboard and gamepad walk a ring between on-screen buttons and click the one it
 * surrounds. BeginFrame first drops a ring whose button no longer takes presses, then reads one
 * move or click, gathers candidates through InReach and chooses among them by screen position.
 * Focus builds and destroys the ring objects and keeps focused_ and ring_ in step; SceneUnloading
 * only lets go of both references.
 */
#include "platform/ui/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace cb {

namespace {

FocusRing* g_current = nullptr;
constexpr float kFlick = 0.6f;  // a stick pushed this far counts as one step
constexpr float kRingWidth = 6.f;
constexpr Color kRingColour{1.f, 0.85f, 0.2f, 1.f};

Vec2 ScreenSize() {
  const InputSystem* in = InputSystem::Current();
  return in ? in->frame().screenSize : InputFrame{}.screenSize;
}

}  // namespace

FocusRing::FocusRing(Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
  g_current = this;
}

FocusRing::~FocusRing() {
  engine_.RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
}

FocusRing* FocusRing::Current() { return g_current; }

Button* FocusRing::focused() const { return focused_.get(); }

void FocusRing::SceneUnloading() {
  focused_.reset();
  ring_.reset();
}

std::vector<Button*> FocusRing::InReach() {
  std::vector<Button*> out;
  PointerSystem* pointers = PointerSystem::Current();
  // Without a pointer system the hit test below cannot be made, so nothing counts as reachable.
  if (!pointers) return out;
  UiLayout layout;
  layout.Build(ScreenSize());
  for (Button* b : engine_.FindObjectsOfType<Button>()) {
    if (!b->focusable || !b->ReceivesPointer()) continue;
    const UiNode* n = layout.Find(b->gameObject());
    if (!n || !n->rectTransform) continue;
    const UiRect r = UiLayout::ScreenRect(*n);
    if (r.size.x < 1.f || r.size.y < 1.f) continue;  // shrunk away
    GameObject* hit = pointers->ObjectAt(r.center());
    // The hit may be a child of the button, such as its label, so the nearest button above it is
    // compared. Something covering the centre gives another button or none.
    if (!hit || hit->GetComponentInParent<Button>() != b) continue;
    out.push_back(b);
  }
  return out;
}

bool FocusRing::HasReach() {
  // Asking the focused button first can spare InReach, which builds a whole layout and hit-tests
  // the candidates.
  if (Button* b = focused_.get(); b && b->ReceivesPointer()) return true;
  return !InReach().empty();
}

FocusRing::Move FocusRing::ReadMove() {
  using K = KeyCode;
  if (Input::GetKeyDown(K::UpArrow) || Input::GetPadButtonDown(PadButton::DpadUp)) return Move::Up;
  if (Input::GetKeyDown(K::DownArrow) || Input::GetPadButtonDown(PadButton::DpadDown)) return Move::Down;
  if (Input::GetKeyDown(K::LeftArrow) || Input::GetPadButtonDown(PadButton::DpadLeft)) return Move::Left;
  if (Input::GetKeyDown(K::RightArrow) || Input::GetPadButtonDown(PadButton::DpadRight)) return Move::Right;
  // The stick: one step each time it is pushed past the flick point.
  const float x = Input::GetPadAxis(PadAxis::LeftX), y = Input::GetPadAxis(PadAxis::LeftY);
  Move m = Move::None;
  // Comparing with the last reading makes a held stick count once: 0.3 then 0.8 steps right, 0.8
  // then 0.9 does not.
  if (x > kFlick && lastStickX_ <= kFlick) m = Move::Right;
  if (x < -kFlick && lastStickX_ >= -kFlick) m = Move::Left;
  // Positive stick y means down, and a vertical crossing overrides a horizontal one from the same
  // reading.
  if (y > kFlick && lastStickY_ <= kFlick) m = Move::Down;
  if (y < -kFlick && lastStickY_ >= -kFlick) m = Move::Up;
  lastStickX_ = x;
  lastStickY_ = y;
  return m;
}

void FocusRing::Focus(Button* b) {
  // The same button is ringed again only if its ring object has gone.
  if (focused_.get() == b && ring_) return;
  if (GameObject* old = ring_.get()) engine_.Destroy(old);
  ring_.reset();
  focused_ = b;
  if (!b) return;
  // Four bars just outside the button's edges.
  GameObject* ring = engine_.CreateObject("FocusRing", &b->gameObject());
  auto* rt = ring->AddComponent<RectTransform>();
  // Stretched over the button and enlarged by twice the bar width: a 200 by 80 button gets a 212
  // by 92 ring.
  rt->SetAnchors(Vec2{0.f}, Vec2{1.f});
  rt->SetSizeDelta(Vec2{2.f * kRingWidth});
  rt->SetAnchoredPosition(Vec2{0.f});
  // In order top, bottom, left and right: the anchors stretch a bar along its edge, and the size
  // gives its thickness across it.
  const struct {
    Vec2 min, max, size;
  } bars[] = {{{0.f, 1.f}, {1.f, 1.f}, {0.f, kRingWidth}},
              {{0.f, 0.f}, {1.f, 0.f}, {0.f, kRingWidth}},
              {{0.f, 0.f}, {0.f, 1.f}, {kRingWidth, 0.f}},
              {{1.f, 0.f}, {1.f, 1.f}, {kRingWidth, 0.f}}};
  for (const auto& bar : bars) {
    GameObject* g = engine_.CreateObject("FocusRingBar", ring);
    auto* brt = g->AddComponent<RectTransform>();
    brt->SetAnchors(bar.min, bar.max);
    brt->SetSizeDelta(bar.size);
    brt->SetAnchoredPosition(Vec2{0.f});
    auto* img = g->AddComponent<Image>();
    img->color = kRingColour;
    img->raycastTarget = false;  // presses go to the button
  }
  ring_ = ring;
}

void FocusRing::BeginFrame() {
  // A ringed button that went away (a page closed, a scene changed) takes the ring with it.
  if (Button* b = focused_.get(); !b || !b->ReceivesPointer()) {
    if (focused_ || ring_) Focus(nullptr);
  }
  const Move move = ReadMove();
  const bool click = Input::GetKeyDown(KeyCode::Return) || Input::GetPadButtonDown(PadButton::A);
  if (move == Move::None && !click) return;

  const std::vector<Button*> reach = InReach();
  Button* current = focused_.get();
  // A ringed button that is now covered can still pass ReceivesPointer, yet it is missing from
  // reach; it then counts as no focus, and the choice starts again from the middle.
  if (current && std::find(reach.begin(), reach.end(), current) == reach.end()) current = nullptr;
  if (reach.empty()) return Focus(nullptr);

  UiLayout layout;
  layout.Build(ScreenSize());
  auto centre = [&](Button* b) {
    const UiNode* n = layout.Find(b->gameObject());
    return n ? UiLayout::ScreenRect(*n).center() : Vec2{0.f};
  };
  if (!current) {
    // The first step lands on the button nearest the middle of the screen; a click only shows the ring.
    const Vec2 middle = ScreenSize() * 0.5f;
    Button* best = nullptr;
    float bestD = 1e30f;
    for (Button* b : reach)
      if (const float d = glm::length(centre(b) - middle); d < bestD) {
        bestD = d;
        best = b;
      }
    return Focus(best);
  }
  if (click) {
    current->Click();
    return;
  }
  const Vec2 dir = move == Move::Up     ? Vec2{0.f, 1.f}
                   : move == Move::Down ? Vec2{0.f, -1.f}
                   : move == Move::Left ? Vec2{-1.f, 0.f}
                                        : Vec2{1.f, 0.f};
  const Vec2 from = centre(current);
  Button* best = nullptr;
  float bestScore = 1e30f;
  for (Button* b : reach) {
    if (b == current) continue;
    const Vec2 d = centre(b) - from;
    const float along = glm::dot(d, dir);
    // Buttons level with the current one or behind it are no candidates for this direction.
    if (along <= 1.f) continue;
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    // Moving right, a button 100 ahead and 10 aside scores 120 and beats one 60 ahead and 40
    // aside, which scores 140.
    const float score = along + 2.f * across;  // straight on before off to the side
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  // With no button that way the ring stays where it is; it does not wrap round.
  if (best) Focus(best);
}

}  // namespace cb
