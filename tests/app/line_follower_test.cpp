#include "app/line_follower.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace curbside {
namespace {

// A plain bicycle-model car with the pedals of the game's cars: gas drives
// forward, brake slows and, once standing, drives backwards; gas while going
// backwards brakes. With no pedal it coasts, and below 0.8 m/s it stands.
struct ToyCar {
  cb::Vec2 pos{0.f};
  float heading = 0.f;  // radians, 0 faces +z
  float v = 0.f;        // m/s along the heading
  bool reversing = false;
  static constexpr float kWheelbase = 2.4f;

  CarState State() const { return {pos, {std::sin(heading), std::cos(heading)}, v, kWheelbase, 35.f}; }
  void Step(const Controls& c, float dt) {
    if (!reversing && c.brake > 0 && c.gas == 0 && v < 0.5f) reversing = true;
    if (reversing && c.gas > 0 && v > -0.5f) reversing = false;
    float a = 0;
    if (!reversing)
      a = c.gas * 3.5f - (v > 0 ? c.brake * 9.f : 0.f);
    else
      a = -c.brake * 2.5f + (v < 0 ? c.gas * 9.f : 0.f);
    if (c.gas == 0 && c.brake == 0) a = v > 0 ? -1.2f : (v < 0 ? 1.2f : 0.f);
    v += a * dt;
    if (c.gas == 0 && c.brake == 0 && std::abs(v) < 0.8f) v = 0;
    const float steer = std::clamp(c.right - c.left, -1.f, 1.f) * glm::radians(35.f);
    heading += v * std::tan(steer) / kWheelbase * dt;
    pos += cb::Vec2(std::sin(heading), std::cos(heading)) * v * dt;
  }
};

LinePoint P(float x, float z, float speed, Gear g = Gear::Forward, float wait = 0.f) {
  return {{x, z}, speed, g, wait};
}

// Drives until the current leg ends (or time runs out); returns the seconds it took.
float DriveLeg(LineFollower& f, ToyCar& car) {
  float t = 0;
  for (; t < 60.f && !f.AtLegEnd(); t += 1.f / 60.f) car.Step(f.Drive(car.State()), 1.f / 60.f);
  return t;
}

TEST(LineFollowerTest, LegsEndWhereTheGearChangesOrAWaitIsAsked) {
  LineFollower f({P(0, 0, 20), P(0, 20, 20, Gear::Forward, 3.f), P(0, 40, 20), P(0, 30, 6, Gear::Reverse),
                  P(0, 25, 6, Gear::Reverse)});
  EXPECT_EQ(f.legEnd(), 1u);
  EXPECT_EQ(f.LegWait(), 3.f);
  EXPECT_EQ(f.LegGear(), Gear::Forward);
  EXPECT_EQ(f.NextLegGear(), Gear::Forward);
  f.NextLeg();
  EXPECT_EQ(f.legEnd(), 2u);
  EXPECT_EQ(f.NextLegGear(), Gear::Reverse);
  f.NextLeg();
  EXPECT_EQ(f.legEnd(), 4u);
  EXPECT_EQ(f.LegGear(), Gear::Reverse);
  // A car restarted half-way (at a save point) goes on from the leg it stands on.
  f.StartFrom({0.3f, 27.f});
  EXPECT_EQ(f.legEnd(), 2u);
  EXPECT_EQ(f.LegGear(), Gear::Forward);
  f.StartFrom({0.f, 2.f});
  EXPECT_EQ(f.legEnd(), 1u);
}

TEST(LineFollowerTest, DrivesRoundABendThenBacksUpAndStopsAtEachEnd) {
  // North, a right bend onto east, then backwards along it.
  std::vector<LinePoint> line = {P(0, 0, 20), P(0, 10, 20)};
  for (int i = 1; i <= 8; ++i) {
    const float a = glm::radians(90.f * static_cast<float>(i) / 8.f);
    line.push_back(P(10.f - 10.f * std::cos(a), 10.f + 10.f * std::sin(a), 15));
  }
  line.push_back(P(25, 20, 15));
  line.push_back(P(18, 20, 5, Gear::Reverse));
  LineFollower f(line);
  ToyCar car;
  DriveLeg(f, car);
  ASSERT_TRUE(f.AtLegEnd());
  EXPECT_FALSE(f.Finished());
  EXPECT_NEAR(car.pos.x, 25.f, 0.4f);
  EXPECT_NEAR(car.pos.y, 20.f, 0.3f);
  EXPECT_NEAR(car.heading, glm::radians(90.f), 0.05f) << "lined up with the last stretch";
  EXPECT_EQ(car.v, 0.f);
  f.NextLeg();
  DriveLeg(f, car);
  ASSERT_TRUE(f.Finished());
  EXPECT_NEAR(car.pos.x, 18.f, 0.4f);
  EXPECT_NEAR(car.pos.y, 20.f, 0.3f);
  EXPECT_EQ(f.Drive(car.State()).gas, 0.f) << "a finished line presses nothing";
}

}  // namespace
}  // namespace curbside
