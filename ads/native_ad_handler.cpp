/*
 * Loads a native ad on request and moves it into the panel. RequestNativeAd starts a loader and
 * returns; the rest happens in HandleNativeAdLoaded, which keeps the ad, copies its content to
 * fields and widgets, registers the elements and only then swaps the placeholder for the filled
 * panel. Identifiers come from AdController at each request, and a missing panel element is
 * skipped when its widget is filled.
 */
#include "ads/native_ad_handler.h"

#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

#include "ads/ad_controller.h"
#include "platform/ads_sdk/ad_loader.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/core/class_builder.h"
#include "platform/core/log.h"

namespace curbside {

cb::Ref<NativeAdHandler> NativeAdHandler::instance;

void NativeAdHandler::Start() {
  instance = this;
  cb::ads::MobileAds::Initialize([](const cb::ads::InitializationStatus&) {});
}

void NativeAdHandler::RequestNativeAd() {
  const AdController* units = AdController::instance.get();
  if (!units) {
    cb::log::Error("NativeAdHandler: AdController.instance is not set, no ad request made");
    return;
  }
  // A new loader each time; the panel changes only when an ad arrives.
  auto loader = cb::ads::AdLoader::ForNativeAd(units->nativeAdId);
  // Captures a handle in place of the bare pointer, because the ad can arrive after this component
  // is gone; it is then dropped.
  loader->onNativeAdLoaded += [self = cb::Ref<NativeAdHandler>(this)](std::shared_ptr<cb::ads::NativeAd> loaded) {
    if (NativeAdHandler* h = self.get()) h->HandleNativeAdLoaded(std::move(loaded));
  };
  // A failure is only logged: the held ad and the panel stay as they were, and no retry is
  // started.
  loader->onAdFailedToLoad +=
      [](const cb::ads::AdError& error) { cb::log::Info("Native ad failed to load: " + error.GetMessage()); };
  loader->LoadAd(cb::ads::AdRequest{});
}

void NativeAdHandler::HandleNativeAdLoaded(std::shared_ptr<cb::ads::NativeAd> loaded) {
  cb::log::Info("Native ad loaded.");
  // Has to come first, as the lines below read from nativeAd. The previous ad's reference is given
  // up here.
  nativeAd = std::move(loaded);
  adIconTextureName = nativeAd->GetIconTexture();
  adHeadlineText = nativeAd->GetHeadlineText();
  adDescriptionText = nativeAd->GetBodyText();
  // The panel's widgets show what the ad delivered.
  if (cb::GameObject* g = AdIconTexture.get())
    if (auto* icon = g->GetComponent<cb::RawImage>()) icon->texture = adIconTextureName;
  if (cb::GameObject* g = AdHeadline.get())
    if (auto* text = g->GetComponent<cb::Text>()) text->text = adHeadlineText;
  if (cb::GameObject* g = AdDescription.get())
    if (auto* text = g->GetComponent<cb::Text>()) text->text = adDescriptionText;
  // Registered elements turn the player's taps into clicks on the ad.
  if (!nativeAd->RegisterIconImageGameObject(AdIconTexture.get())) cb::log::Info("error registering icon");
  // A registration that fails is logged and does not stop the panel from being shown.
  if (!nativeAd->RegisterHeadlineTextGameObject(AdHeadline.get())) cb::log::Info("error registering headline");
  if (!nativeAd->RegisterBodyTextGameObject(AdDescription.get())) cb::log::Info("error registering description");
  // Activated after the content is in place, so the panel does not appear with the previous ad's
  // texts.
  if (cb::GameObject* g = AdLoaded.get()) g->SetActive(true);
  if (cb::GameObject* g = AdLoading.get()) g->SetActive(false);
}

void NativeAdHandler::Hide() {
  // AdLoading is not switched back on, so after a loaded ad is hidden both objects are inactive
  // until the next one arrives.
  if (cb::GameObject* g = AdLoaded.get()) g->SetActive(false);
}

CB_DEFINE_CLASS(NativeAdHandler, cb::Component)
void NativeAdHandler::Describe(cb::ClassBuilder<NativeAdHandler>& c) {
  c.field("instance", &NativeAdHandler::instance)
      .property("nativeAd", [](const NativeAdHandler& h) { return h.nativeAd != nullptr; })
      .field("AdIconTexture", &NativeAdHandler::AdIconTexture)
      .field("adChoiceTexture", &NativeAdHandler::adChoiceTexture)
      .field("AdHeadline", &NativeAdHandler::AdHeadline)
      .field("AdDescription", &NativeAdHandler::AdDescription)
      .field("AdLoaded", &NativeAdHandler::AdLoaded)
      .field("AdLoading", &NativeAdHandler::AdLoading)
      .field("adIconTextureName", &NativeAdHandler::adIconTextureName)
      .field("adHeadlineText", &NativeAdHandler::adHeadlineText)
      .field("adDescriptionText", &NativeAdHandler::adDescriptionText)
      .op("RequestNativeAd", &NativeAdHandler::RequestNativeAd)
      .op("Hide", &NativeAdHandler::Hide);
}

}  // namespace curbside
