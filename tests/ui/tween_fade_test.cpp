/*
 * Steps TweenFade frame by frame and checks the alpha it gives an image and a canvas group, and
 * when the group accepts pointer input. SetDetail schedules "EnableIt" or "DisableIt" after a
 * delay in game time; these flip `fade`, and the fade then runs on unscaled time.
 */
#include "ui/tween_fade.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace curbside {

namespace {

class TweenFadeTest : public ::testing::Test {
 protected:
  void SetUp() override { cb::log::SetEcho(false); }
  void TearDown() override { cb::log::SetEcho(true); }

  // Image and group go on before TweenFade, so they are present when it starts. `img` and `cg`
  // change only if their component is requested.
  TweenFade* Make(bool image, bool group) {
    cb::GameObject* obj = engine.CreateObject("Fader");
    if (image) {
      img = obj->AddComponent<cb::Image>();
      img->color = {0.2f, 0.4f, 0.6f, 0.f};
    }
    if (group) {
      cg = obj->AddComponent<cb::CanvasGroup>();
      // Different from both ends of a fade, so reading 0 or 1 later proves that the fade wrote it.
      cg->alpha = 0.7f;
    }
    auto* f = obj->AddComponent<TweenFade>();
    engine.RunFrames(1);  // started
    return f;
  }

  cb::Engine engine;
  cb::Image* img = nullptr;
  cb::CanvasGroup* cg = nullptr;
};

TEST_F(TweenFadeTest, AFullFadeInTakesSpeedSecondsOfUnscaledTimeAfterItsGameTimeDelay) {
  TweenFade* f = Make(true, true);
  EXPECT_EQ(f->expectedColor, (cb::Color{0.2f, 0.4f, 0.6f, 0.f}));  // the image's colour, taken at start
  f->SetDetail(true, 0.5f, 0.25f, 0.f);
  // The 0.25 s delay is 15 frames at 60 a second, so after 14 it has not run out.
  engine.RunFrames(14);
  EXPECT_FALSE(f->fade);
  engine.RunFrames(1);  // 0.25 s: "EnableIt"
  EXPECT_TRUE(f->fade);
  // Stopping game time here shows that the fade itself does not need it: 0.5 s is 30 frames, and
  // input stays blocked until the last one.
  engine.SetTimeScale(0);
  engine.RunFrames(29);  // 29 frames of fading at 1/60 s
  EXPECT_LT(f->expectedColor.a, 1.f);
  EXPECT_FALSE(cg->blocksRaycasts);
  engine.RunFrames(1);  // the 30th
  EXPECT_EQ(f->expectedColor.a, 1.f);
  EXPECT_EQ(img->color, (cb::Color{0.2f, 0.4f, 0.6f, 1.f}));
  EXPECT_EQ(cg->alpha, 1.f);
  EXPECT_TRUE(cg->blocksRaycasts);
}

TEST_F(TweenFadeTest, FadingOutStopsPointerInputAtOnceAndEndsAtZero) {
  TweenFade* f = Make(false, true);
  EXPECT_EQ(f->expectedColor.a, 0.f);  // no image: the fade starts from nothing
  engine.RunFrames(1);
  EXPECT_EQ(cg->alpha, 0.f);
  f->SetDetail(true, 0.5f, 0.f, 0.f);
  engine.RunFor(1);
  ASSERT_TRUE(cg->blocksRaycasts);
  f->SetDetail(false, 1.f, 0.f, 0.f);
  // Two frames of a 1 s fade take off only a few hundredths of alpha, yet pointer input has
  // already stopped.
  engine.RunFrames(2);
  EXPECT_FALSE(cg->blocksRaycasts);
  EXPECT_GT(cg->alpha, 0.9f);
  engine.RunFor(1);
  EXPECT_EQ(cg->alpha, 0.f);
}

TEST_F(TweenFadeTest, BothDirectionsStayPendingAndTheLastToRunDecides) {
  TweenFade* f = Make(true, false);
  f->SetDetail(true, 0.5f, 0.5f, 0.f);   // "EnableIt" at 0.5 s
  f->SetDetail(false, 0.5f, 0.f, 0.2f);  // "DisableIt" at 0.2 s
  EXPECT_TRUE(f->IsInvoking("EnableIt"));
  EXPECT_TRUE(f->IsInvoking("DisableIt"));
  // At 0.3 s "DisableIt" has run; by 0.6 s "EnableIt" has run too and turns `fade` back on.
  engine.RunFor(0.3);
  EXPECT_FALSE(f->fade);
  engine.RunFor(0.3);
  EXPECT_TRUE(f->fade);
  // A second request of the same direction replaces the first.
  f->SetDetail(false, 0.5f, 0.f, 1.f);
  f->SetDetail(false, 0.5f, 0.f, 2.f);
  // Past the replaced 1 s request but short of the 2 s one, which takes effect before 2.1 s.
  engine.RunFor(1.5);
  EXPECT_TRUE(f->fade);
  engine.RunFor(0.6);
  EXPECT_FALSE(f->fade);
}

}  // namespace

}  // namespace curbside
