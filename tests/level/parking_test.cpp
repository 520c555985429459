/*
 * Checks what stops the parking gauge: a part leaving the bay during the stay, and a bay with only
 * two known parts. Parts are reported by name, and OnParkGear then starts the stay if the bay is
 * full.
 */
#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

using ParkingTest = ParkingLevelTest;

TEST_F(ParkingTest, LeavingAPartCancelsAndTwoPartsAreNotEnough) {
  FillBay({"Front", "Middle", "Back"});
  gm().OnParkGear();
  Run(2.5);
  gm().OnNotPark("Back");
  EXPECT_FALSE(gm().parkingImage->gameObject().activeSelf());
  EXPECT_EQ(Fill(), 0.f);
  Run(3);
  EXPECT_FALSE(gm().isPageThere);

  // Back is already out, so this leaves Middle alone. The refill then gives Front and Middle, with
  // Sideways not counted as the third.
  gm().OnNotPark("Front");
  FillBay({"Front", "Middle", "Sideways"});
  gm().OnParkGear();
  EXPECT_FALSE(gm().isStay);
  EXPECT_FALSE(gm().parkingImage->gameObject().activeSelf());
  gm().OnNotPark("Sideways");  // an unknown part does nothing, not even a stop
}

}  // namespace
}  // namespace curbside::test
