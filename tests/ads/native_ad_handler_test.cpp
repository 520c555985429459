/*
 * Checks how the native-ad panel switches between its loaded and loading objects as ads are
 * requested, arrive, fail or are hidden. Requests go through the AdsIAPBridge statics or the
 * handler itself, the virtual clock lets the simulated network answer, and the handler's texts,
 * objects and log lines are then read.
 */
#include "ads/native_ad_handler.h"

#include "tests/ads/ads_fixture.h"

namespace curbside {

namespace ads_test {
namespace {

class NativeAdHandlerTest : public AdsTest {
 protected:
  bool Active(const cb::Ref<cb::GameObject>& g) const { return g.get()->activeSelf(); }
};

TEST_F(NativeAdHandlerTest, TwoQuickRequestsFillThePanelTwiceEndingWithTheLastAd) {
  engine.RunFrames(1);
  EXPECT_EQ(NativeAdHandler::instance.get(), native);
  AdsIAPBridge::ShowNativeAd();
  AdsIAPBridge::ShowNativeAd();
  EXPECT_FALSE(Active(native->AdLoaded)) << "the panel changes only when an ad arrives";
  engine.RunFor(1);
  EXPECT_EQ(Count("Native ad loaded."), 2);
  // Both requests are answered, and the later ad overwrites the texts of the first.
  EXPECT_EQ(native->adHeadlineText, "Test ad 2");
  EXPECT_EQ(native->adIconTextureName, "TestAdIcon");
  EXPECT_FALSE(native->adDescriptionText.empty());
  ASSERT_TRUE(native->nativeAd);
  EXPECT_EQ(native->nativeAd->headlineObject(), native->AdHeadline.get());
  EXPECT_TRUE(Active(native->AdLoaded));
  EXPECT_FALSE(Active(native->AdLoading));
}

TEST_F(NativeAdHandlerTest, HideLeavesThePlaceholderAndARequestShowsThePanelOnlyOnArrival) {
  engine.RunFrames(1);
  AdsIAPBridge::HideNativeAd();
  EXPECT_FALSE(Active(native->AdLoaded));
  EXPECT_TRUE(Active(native->AdLoading));
  AdsIAPBridge::ShowNativeAd();
  engine.RunFor(1);
  AdsIAPBridge::HideNativeAd();
  EXPECT_FALSE(Active(native->AdLoaded));
  EXPECT_TRUE(native->nativeAd) << "the ad is kept";
  AdsIAPBridge::ShowNativeAd();
  // At 0.25 s the answer is still on its way, and the kept ad is not shown meanwhile; by 0.75 s
  // the new one has arrived.
  engine.RunFor(0.25);
  EXPECT_FALSE(Active(native->AdLoaded));
  engine.RunFor(0.5);
  EXPECT_TRUE(Active(native->AdLoaded));
}

TEST_F(NativeAdHandlerTest, FailedRegistrationIsLoggedAndThePanelStillShows) {
  native->AdIconTexture.reset();
  engine.RunFrames(1);
  AdsIAPBridge::ShowNativeAd();
  engine.RunFor(1);
  EXPECT_EQ(Count("error registering icon"), 1);
  EXPECT_EQ(Count("error registering headline"), 0);
  EXPECT_TRUE(Active(native->AdLoaded));
  net.SetFill(false);
  // Hiding first matters: the panel is still up from the earlier ad, which would spoil the last
  // check.
  native->Hide();
  native->RequestNativeAd();
  engine.RunFor(1);
  EXPECT_EQ(Count("Native ad failed to load: No fill."), 1);
  EXPECT_FALSE(Active(native->AdLoaded));
}

}  // namespace
}  // namespace ads_test

}  // namespace curbside
