#include "platform/ads_sdk/ad_overlay_view.h"

#include <cmath>
#include <string>

#include "platform/ads_sdk/simulated_network.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace cb {

namespace {

GameObject* Rect(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size,
                 const Color& colour) {
  GameObject* g = Engine::Get().CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  g->AddComponent<Image>()->color = colour;
  return g;
}

Text* Label(const char* name, GameObject* parent, Vec2 pos, Vec2 size, int fontSize) {
  GameObject* g = Engine::Get().CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  auto* t = g->AddComponent<Text>();
  t->fontSize = fontSize;
  t->color = Color(1.f);
  return t;
}

// Puts a banner at its position on the screen's edge (or in the middle).
void Place(GameObject* g, ads::AdPosition position, Vec2 size) {
  auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  Vec2 anchor{0.5f, 0.5f};
  switch (position) {
    case ads::AdPosition::Top: anchor = {0.5f, 1.f}; break;
    case ads::AdPosition::Bottom: anchor = {0.5f, 0.f}; break;
    case ads::AdPosition::TopLeft: anchor = {0.f, 1.f}; break;
    case ads::AdPosition::TopRight: anchor = {1.f, 1.f}; break;
    case ads::AdPosition::BottomLeft: anchor = {0.f, 0.f}; break;
    case ads::AdPosition::BottomRight: anchor = {1.f, 0.f}; break;
    case ads::AdPosition::Center: break;
  }
  rt->SetAnchors(anchor, anchor);
  // Inside the screen: half the size in from the anchored edge.
  rt->SetAnchoredPosition({(0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y});
}

}  // namespace

void AdOverlayView::Awake() {
  SetRunsWhileHeld(true);
  GameObject* canvas = Engine::Get().CreateObject("AdOverlayCanvas", &gameObject());
  canvas->AddComponent<Canvas>()->sortingOrder = 100;  // over every page of the game

  GameObject* screen =
      Rect("TestAdScreen", canvas, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, Color(0.08f, 0.09f, 0.12f, 0.96f));
  title_ = Label("TestAdTitle", screen, {0.f, 60.f}, {900.f, 90.f}, 56);
  countdown_ = Label("TestAdCountdown", screen, {0.f, -40.f}, {900.f, 60.f}, 30);
  GameObject* close =
      Rect("TestAdClose", screen, {1.f, 1.f}, {1.f, 1.f}, {-60.f, -60.f}, {80.f, 80.f}, Color(0.85f, 0.25f, 0.2f, 1.f));
  close->AddComponent<Button>()->onClick.AddPersistentCall(*this, &AdOverlayView::Close);
  Label("TestAdCloseMark", close, {0.f, 0.f}, {80.f, 80.f}, 40)->text = "X";
  screen_ = screen;
  close_ = close;
  screen->SetActive(false);

  GameObject* banner = Rect("TestAdBanner", canvas, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -50.f}, {640.f, 100.f},
                            Color(0.95f, 0.95f, 0.8f, 1.f));
  bannerText_ = Label("TestAdBannerText", banner, {0.f, 0.f}, {620.f, 90.f}, 26);
  bannerText_->color = Color(0.15f, 0.15f, 0.15f, 1.f);
  banner_ = banner;
  banner->SetActive(false);
  GameObject* medium = Rect("TestAdMediumRectangle", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {600.f, 500.f},
                            Color(0.95f, 0.95f, 0.8f, 1.f));
  Text* mediumText = Label("TestAdMediumText", medium, {0.f, 0.f}, {580.f, 90.f}, 30);
  mediumText->text = "Test ad: Medium rectangle";
  mediumText->color = Color(0.15f, 0.15f, 0.15f, 1.f);
  medium_ = medium;
  medium->SetActive(false);
}

void AdOverlayView::Update() {
  ads::SimulatedNetwork* net = ads::Simulated();
  const ads::FullScreenOverlay* ad = net ? net->Overlay() : nullptr;
  if (GameObject* s = screen_.get()) {
    if (s->activeSelf() != (ad != nullptr)) s->SetActive(ad != nullptr);
  }
  if (ad) {
    if (Text* t = title_.get()) t->text = ad->title + ": " + ad->label;
    const double left = ad->CountdownLeft(Engine::Get().time().realtimeSinceStartup);
    if (Text* t = countdown_.get())
      t->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                         : (ad->format == ads::AdFormat::Rewarded ? "Reward earned" : "");
    if (GameObject* c = close_.get(); c && c->activeSelf() != ad->CloseShown()) c->SetActive(ad->CloseShown());
  }
  bool banner = false, medium = false;
  std::string bannerLabel;
  if (net)
    for (const ads::BannerOverlay& b : net->Banners()) {
      if (!b.visible) continue;
      if (b.size == ads::AdSize::MediumRectangle) {
        medium = true;
        Place(medium_.get(), b.position, {600.f, 500.f});
      } else {
        banner = true;
        bannerLabel = b.title + ": " + b.label;
        Place(banner_.get(), b.position, {640.f, 100.f});
      }
    }
  if (GameObject* g = banner_.get(); g && g->activeSelf() != banner) g->SetActive(banner);
  if (Text* t = bannerText_.get()) t->text = bannerLabel;
  if (GameObject* g = medium_.get(); g && g->activeSelf() != medium) g->SetActive(medium);
}

void AdOverlayView::Close() {
  if (ads::SimulatedNetwork* net = ads::Simulated()) net->CloseFullScreen();
}

CB_DEFINE_CLASS(AdOverlayView, cb::Component)
void AdOverlayView::Describe(ClassBuilder<AdOverlayView>& c) { c.op("Close", &AdOverlayView::Close); }

}  // namespace cb
