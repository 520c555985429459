/*
 * Drives PageTween through its show and hide calls and checks where the page's elements end up,
 * and when they are switched on or off. A test fills in a TweenComponentDetail, calls TweenPage or
 * DeTweenPage, then steps the engine by frames or seconds and reads the element's transform and
 * active flag. Two clocks matter: moves go on while the time scale is 0, but switching an element
 * on waits for game time. Frame counts assume 60 frames a second.
 */
#include "ui/page_tween.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace curbside {

namespace {

class PageTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::log::SetEcho(false);
    engine.RunFrames(1);
  }
  void TearDown() override { cb::log::SetEcho(true); }

  // A page object with one element child, configured by `setup`.
  template <class F>
  PageTween* MakePage(F&& setup) {
    // The detail is copied into the page after `setup` has edited it. `element` is overwritten on
    // each call, so pos() and scale() read the element of the page made last.
    cb::GameObject* pageObj = engine.CreateObject("Page");
    auto* page = pageObj->AddComponent<PageTween>();
    element = engine.CreateObject("Element", pageObj);
    TweenComponentDetail d;
    d.tweenObj = element;
    d.time = 0.4f;
    setup(d);
    page->tweeContents.push_back(d);
    return page;
  }
  const cb::Vec3& pos() const { return element->transform().localPosition(); }
  const cb::Vec3& scale() const { return element->transform().localScale(); }

  cb::Engine engine;
  // Takes the engine by reference, so it is declared after it and destroyed before it.
  cb::TweenSystem tweens{engine};
  cb::GameObject* element = nullptr;
};

TEST_F(PageTweenTest, HiddenElementsRestOffTheirParentOnTheSideTheyLeaveTowards) {
  struct Case {
    TweenDirection dir;
    bool custom;
    float distance;
    cb::Vec3 hidden;
  };
  // Without the custom flag the element rests 3048 units away; with it, at the given distance, so
  // up with 500 ends at y = 500. The value 7 matches none of the directions used here and gives
  // 3048 on all three axes.
  const Case cases[] = {
      {TweenDirection::up, false, 2048, {0, 3048, 0}},
      {TweenDirection::down, false, 2048, {0, -3048, 0}},
      {TweenDirection::right, false, 2048, {3048, 0, 0}},
      {TweenDirection::left, true, 2048, {-2048, 0, 0}},
      {TweenDirection::up, true, 500, {0, 500, 0}},
      {static_cast<TweenDirection>(7), false, 2048, {3048, 3048, 3048}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    PageTween* page = MakePage([&](TweenComponentDetail& d) {
      d.tweenDirection = c.dir;
      d.useCustomDirection = c.custom;
      d.customDirection = c.distance;
    });
    page->DeTweenPage();
    // The move takes 0.4 s, so half a second is enough for it to finish.
    engine.RunFor(0.5);
    EXPECT_EQ(pos(), c.hidden);
    page->TweenPage();
    engine.RunFor(0.5);
    EXPECT_EQ(pos(), cb::Vec3(0.f));
  }
}

TEST_F(PageTweenTest, ScaleAndAnimatorElementsShowAndHideTheirOwnWay) {
  struct Case {
    TweenType type;
    cb::Vec3 hidden;
  };
  // An axis that is not scaled keeps its 1: hiding with scaleToX gives {0, 1, 1}.
  for (const Case& c : {Case{TweenType::scaleTo, {0, 0, 0}}, Case{TweenType::scaleToX, {0, 1, 1}},
                        Case{TweenType::scaleToY, {1, 0, 1}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    PageTween* page = MakePage([&](TweenComponentDetail& d) { d.tweenType = c.type; });
    page->DeTweenPage();
    engine.RunFor(0.5);
    EXPECT_EQ(scale(), c.hidden);
    page->TweenPage();
    engine.RunFor(0.5);
    EXPECT_EQ(scale(), cb::Vec3(1.f));
    EXPECT_EQ(pos(), cb::Vec3(0.f));  // only moves change the position
  }
  PageTween* page = MakePage([](TweenComponentDetail& d) { d.tweenType = TweenType::animator; });
  // The animator is added after the page is set up and is still found. No frame runs between a
  // call and its check, so the flag must change within the call itself.
  auto* anim = element->AddComponent<cb::Animator>();
  page->TweenPage();
  EXPECT_TRUE(anim->GetBool("In"));
  page->DeTweenPage();
  EXPECT_FALSE(anim->GetBool("In"));
}

// The switch-off comes at 0.4 + 0.5 = 0.9 s, which is 54 frames, and does not wait for the 1 s
// outDelay. The element therefore goes inactive while still at its shown position.
TEST_F(PageTweenTest, AnElementIsSwitchedOffTimePlusHalfASecondAfterTheHideEvenBeforeItsTweenStarts) {
  PageTween* page = MakePage([](TweenComponentDetail& d) {
    d.enableOnTween = true;
    d.outDelay = 1.f;
  });
  page->DeTweenPage();
  engine.RunFrames(53);  // 0.883 s
  EXPECT_TRUE(element->activeSelf());
  engine.RunFrames(1);  // 0.9 s
  EXPECT_FALSE(element->activeSelf());
  EXPECT_EQ(pos(), cb::Vec3(0.f));  // its hide never began
  EXPECT_TRUE(page->gameObject().activeSelf());
}

TEST_F(PageTweenTest, WhilePausedTweensRunButElementsWaitForGameTimeToBeSwitchedOn) {
  cb::GameObject* pageObj = engine.CreateObject("Page");
  auto* page = pageObj->AddComponent<PageTween>();
  cb::GameObject* plain = engine.CreateObject("Plain", pageObj);
  cb::GameObject* gated = engine.CreateObject("Gated", pageObj);
  // Both start away from the origin, so arriving at 0 proves that the show moved them.
  plain->transform().SetLocalPosition({0, 3048, 0});
  gated->transform().SetLocalPosition({0, 3048, 0});
  gated->SetActive(false);
  TweenComponentDetail a;
  a.tweenObj = plain;
  a.time = 0.4f;
  // A copy of the first detail, so both elements share the 0.4 s move and differ in the gating and
  // the delay.
  TweenComponentDetail b = a;
  b.tweenObj = gated;
  b.enableOnTween = true;
  b.inDelay = 0.3f;
  page->tweeContents = {a, b};

  engine.SetTimeScale(0);
  page->TweenPage();
  engine.RunFor(2);
  EXPECT_EQ(plain->transform().localPosition(), cb::Vec3(0.f));
  EXPECT_FALSE(gated->activeSelf());

  // The paused 2 s counted nothing towards the 0.3 s delay: it takes 18 frames from here, and
  // after 17 the element is still off.
  engine.SetTimeScale(1);
  engine.RunFrames(17);  // 0.283 s of game time
  EXPECT_FALSE(gated->activeSelf());
  engine.RunFrames(1);  // 0.3 s
  EXPECT_TRUE(gated->activeSelf());
  // Its show has been waiting for it since the call, so it is already due.
  engine.RunFrames(1);
  EXPECT_EQ(gated->transform().localPosition(), cb::Vec3(0.f));
}

// The hide would switch the element off 0.9 s after its call. The second show comes at 0.5 s and
// the check at 1.5 s, well past that moment, so the pending switch-off must no longer take effect.
TEST_F(PageTweenTest, APageShownAgainBeforeItsHideSwitchesOffStaysOn) {
  PageTween* page = MakePage([](TweenComponentDetail& d) { d.enableOnTween = true; });
  page->TweenPage();
  engine.RunFor(1);
  page->DeTweenPage();
  engine.RunFor(0.5);
  page->TweenPage();
  engine.RunFor(1);
  EXPECT_TRUE(element->activeSelf());
  EXPECT_EQ(pos(), cb::Vec3(0.f));
}

// With an empty list neither call touches the page's own active flag: showing does not switch an
// inactive page on, and hiding does not switch an active one off.
TEST_F(PageTweenTest, APageWithoutElementsIsLeftAlone) {
  cb::GameObject* obj = engine.CreateObject("Empty");
  auto* page = obj->AddComponent<PageTween>();
  obj->SetActive(false);
  page->TweenPage();
  EXPECT_FALSE(obj->activeSelf());
  obj->SetActive(true);
  page->DeTweenPage();
  engine.RunFor(1);
  EXPECT_TRUE(obj->activeSelf());
}

}  // namespace

}  // namespace curbside
