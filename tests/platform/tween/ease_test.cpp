/*
 * Tests the easing functions through sampled values and their names through parsing. A table pairs
 * each curve with the shape its path must have, and one loop checks the ends, the clamping outside
 * 0..1 and that shape. Two curves then get checks at chosen times, and the last test covers
 * accepted and refused names. The tests share nothing but the constant table, so they can run in
 * any order.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cb {
namespace {

// Overshoots means leaving 0..1 by more than 0.01 on either side. Rings means turning back while
// staying within the range. Shakes means swinging to both sides of the start and ending there.
enum class Shape { Monotonic, Overshoots, Rings, Shakes };

struct Curve {
  Ease ease;
  Shape shape;
};

// Every named curve, with what its path between the ends must look like.
const Curve kCurves[] = {
    {Ease::Linear, Shape::Monotonic},
    {Ease::Spring, Shape::Overshoots},
    {Ease::Punch, Shape::Shakes},
    {Ease::InQuad, Shape::Monotonic},
    {Ease::OutQuad, Shape::Monotonic},
    {Ease::InOutQuad, Shape::Monotonic},
    {Ease::InCubic, Shape::Monotonic},
    {Ease::OutCubic, Shape::Monotonic},
    {Ease::InOutCubic, Shape::Monotonic},
    {Ease::InQuart, Shape::Monotonic},
    {Ease::OutQuart, Shape::Monotonic},
    {Ease::InOutQuart, Shape::Monotonic},
    {Ease::InQuint, Shape::Monotonic},
    {Ease::OutQuint, Shape::Monotonic},
    {Ease::InOutQuint, Shape::Monotonic},
    {Ease::InSine, Shape::Monotonic},
    {Ease::OutSine, Shape::Monotonic},
    {Ease::InOutSine, Shape::Monotonic},
    {Ease::InExpo, Shape::Monotonic},
    {Ease::OutExpo, Shape::Monotonic},
    {Ease::InOutExpo, Shape::Monotonic},
    {Ease::InCirc, Shape::Monotonic},
    {Ease::OutCirc, Shape::Monotonic},
    {Ease::InOutCirc, Shape::Monotonic},
    {Ease::InBounce, Shape::Rings},
    {Ease::OutBounce, Shape::Rings},
    {Ease::InOutBounce, Shape::Rings},
    {Ease::InBack, Shape::Overshoots},
    {Ease::OutBack, Shape::Overshoots},
    {Ease::InOutBack, Shape::Overshoots},
    {Ease::InElastic, Shape::Overshoots},
    {Ease::OutElastic, Shape::Overshoots},
    {Ease::InOutElastic, Shape::Overshoots},
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsOnTargetExceptPunch) {
  // A curve added to the enum without a row here changes only one of the two counts, so the test
  // stops before the loop.
  ASSERT_EQ(std::size(kCurves), static_cast<std::size_t>(kEaseCount));
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_NEAR(EaseValue(c.ease, 0.f), 0.f, 1e-6f);
    // A shaking curve returns to its start, so its end value is 0 where the others reach 1.
    EXPECT_NEAR(EaseValue(c.ease, 1.f), c.shape == Shape::Shakes ? 0.f : 1.f, 1e-6f);
    // Outside 0..1 the ends hold.
    EXPECT_EQ(EaseValue(c.ease, -0.5f), EaseValue(c.ease, 0.f));
    EXPECT_EQ(EaseValue(c.ease, 1.5f), EaseValue(c.ease, 1.f));

    float lo = 0.f, hi = 0.f, prev = 0.f;
    bool monotonic = true;
    // Both ends are sampled: i = 0 gives 0 and i = 1000 gives exactly 1, in steps of 0.001.
    for (int i = 0; i <= 1000; ++i) {
      const float v = EaseValue(c.ease, static_cast<float>(i) / 1000.f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      // A drop of up to 1e-6 between neighbouring samples counts as rounding, not as turning back.
      if (v < prev - 1e-6f) monotonic = false;
      prev = v;
    }
    switch (c.shape) {
      case Shape::Monotonic:
        EXPECT_TRUE(monotonic);
        EXPECT_GE(lo, 0.f);
        EXPECT_LE(hi, 1.f + 1e-6f);
        break;
      // One side is enough: a curve may dip below the start or rise above the target.
      case Shape::Overshoots: EXPECT_TRUE(hi > 1.01f || lo < -0.01f) << "lo " << lo << " hi " << hi; break;
      case Shape::Rings:  // bounces stay between start and target but turn back
        EXPECT_FALSE(monotonic);
        EXPECT_GE(lo, -1e-6f);
        EXPECT_LE(hi, 1.f + 1e-6f);
        break;
      case Shape::Shakes:
        EXPECT_GT(hi, 0.5f);
        EXPECT_LT(lo, -0.2f);
        break;
    }
  }
}

TEST(EaseTest, BounceOutLandsAndSpringSettlesOnTarget) {
  // The landing bounce touches the target first at t = 1/2.75 and ends there.
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.f / 2.75f), 1.f, 1e-5f);
  // 0.55 lies after the first touch at about 0.364, when the value has dropped away from the
  // target again.
  EXPECT_LT(EaseValue(Ease::OutBounce, 0.55f), 1.f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutBounce, 1.f), 1.f);
  // Spring goes past the target, then comes back to it.
  float peak = 0.f;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::Spring, static_cast<float>(i) / 100.f));
  EXPECT_GT(peak, 1.02f);
  // The value must now lie within 0.98..1.02, while the peak was above 1.02, so the excess has
  // died down.
  EXPECT_NEAR(EaseValue(Ease::Spring, 0.98f), 1.f, 0.02f);
}

TEST(EaseTest, NamesParseInTheirStoredShortAndBareForms) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e{};
    // The cast from the loop index needs the enumerators to run from 0 to kEaseCount - 1 without
    // gaps.
    ASSERT_TRUE(ParseEase(EaseName(static_cast<Ease>(i)), e)) << EaseName(static_cast<Ease>(i));
    EXPECT_EQ(e, static_cast<Ease>(i));
  }
  struct Case {
    const char* name;
    Ease ease;
  };
  // The prefix may be capitalised or left out, and a family name with no direction, such as
  // "bounce" or "quad", means its Out form.
  const Case cases[] = {{"linear", Ease::Linear},
                        {"easeOutBounce", Ease::OutBounce},
                        {"EaseOutBounce", Ease::OutBounce},
                        {"outBounce", Ease::OutBounce},
                        {"bounce", Ease::OutBounce},
                        {"inOutBack", Ease::InOutBack},
                        {"spring", Ease::Spring},
                        {"punch", Ease::Punch},
                        {"quad", Ease::OutQuad},
                        {"easeInElastic", Ease::InElastic}};
  for (const Case& c : cases) {
    Ease e{};
    EXPECT_TRUE(ParseEase(c.name, e)) << c.name;
    EXPECT_EQ(e, c.ease) << c.name;
  }
  // The starting value is checked again at the end: a refused name must leave the caller's curve
  // as it was. The bare prefix "ease" names no curve.
  Ease e = Ease::Spring;
  EXPECT_FALSE(ParseEase("wobble", e));
  EXPECT_FALSE(ParseEase("", e));
  EXPECT_FALSE(ParseEase("ease", e));
  EXPECT_EQ(e, Ease::Spring);
}

}  // namespace
}  // namespace cb
