/*
 * Moves the gear lever and checks where it ends, which gear the car is in and how many clicks were
 * heard. The lever has the stops P, D and R with D in the middle, so a move between P and R takes
 * two steps. GearManager keeps the gear in the static gearisIn (0, 1 and -1 for P, D and R), and a
 * move takes time, so each test lets it finish before reading the result.
 */
#include "level/gear_manager.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

using GearManagerTest = LevelTest;

TEST_F(GearManagerTest, LevelOneStartsInParkOthersInDrive) {
  for (int level : {1, 2}) {
    GameData::SetLevel(level);
    GameData::SetIscarControlstutorialShow("true");
    StartLevel(true);
    Run(0.2);
    EXPECT_EQ(gear()->currentPoint, level == 1 ? "P" : "D");
    EXPECT_EQ(GearManager::gearisIn, level == 1 ? 0 : 1);
  }
}

TEST_F(GearManagerTest, EveryMoveOfTheLever) {
  // A click is heard for each step: R to P passes D and gives 2, P to D gives 1. Pressing the
  // button of the stop the lever is already at still gives 1.
  const struct {
    const char* from;
    const char* button;
    const char* ends;
    int gear;
    int clicks;
  } table[] = {
      {"D", "OnParkPadal", "P", 0, 1}, {"R", "OnParkPadal", "P", 0, 2}, {"P", "OnParkPadal", "P", 0, 1},
      {"D", "OnReverse", "R", -1, 1},  {"P", "OnReverse", "R", -1, 2},  {"R", "OnReverse", "R", -1, 1},
      {"P", "OnDrive", "D", 1, 1},     {"R", "OnDrive", "D", 1, 1},     {"D", "OnDrive", "D", 1, 1},
  };
  GameData::SetLevel(2);
  GameData::SetIscarControlstutorialShow("true");
  StartLevel(true);
  // The moves are called by name through the class information, so the names in the table must
  // match the methods exactly.
  const cb::ClassInfo& cls = GearManager::StaticClass();
  for (const auto& row : table) {
    // Bring the lever to the starting stop the way a player would.
    const std::string from = row.from;
    cb::names::Call(*gear(), cls, from == "D" ? "OnDrive" : from == "R" ? "OnReverse" : "OnParkPadal");
    Run(0.6);
    ASSERT_EQ(gear()->currentPoint, from);
    // Only the difference counts, so the clicks made while reaching the starting stop drop out.
    const int clicksBefore = clicks;
    cb::names::Call(*gear(), cls, row.button);
    Run(0.6);
    EXPECT_EQ(gear()->currentPoint, row.ends) << row.from << " " << row.button;
    EXPECT_EQ(GearManager::gearisIn, row.gear) << row.from << " " << row.button;
    EXPECT_EQ(clicks - clicksBefore, row.clicks) << row.from << " " << row.button;
    const cb::Vec3 knob = Obj("Knob").transform().localPosition();
    // The knob must rest at the height of the object named after the stop, such as StopP for P.
    const std::string stop = std::string("Stop") + row.ends;
    EXPECT_NEAR(knob.y, Obj(stop.c_str()).transform().localPosition().y, 1e-3);
  }
}

TEST_F(GearManagerTest, FromReverseIntoParkAsksForTheCheckOnceAtTheLastMove) {
  GameData::SetLevel(2);
  GameData::SetIscarControlstutorialShow("true");
  StartLevel(true);
  gear()->OnReverse();
  Run(0.5);
  // Set only once the lever rests in R, so the check below can only come from the move into park.
  gm().isStay = true;  // the bay is filled
  gear()->OnParkPadal();
  Run(0.2);
  EXPECT_FALSE(gm().parkingImage->gameObject().activeSelf()) << "still on the way through D";
  Run(0.2);
  EXPECT_TRUE(gm().parkingImage->gameObject().activeSelf());
  EXPECT_EQ(gear()->currentPoint, "P");
}

}  // namespace
}  // namespace curbside::test
