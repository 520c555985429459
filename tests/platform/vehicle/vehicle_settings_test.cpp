/*
 * Checks that the vehicle settings are one shared object, which C++ code and calls by name both
 * reach. Values are written through the registered static operations, with a null instance, and
 * read back through the C++ reference and the named field.
 */
#include "platform/vehicle/vehicle_settings.h"

#include <gtest/gtest.h>

#include "platform/core/class_builder.h"
#include "platform/vehicle/vehicle_classes.h"
#include "tests/register_classes.h"

namespace cb {
namespace {

TEST(VehicleSettingsTest, ARunStartsWithOnScreenControlsAndButtonsAndKeepsWhatIsSet) {
  VehicleSettings& s = VehicleSettings::Get();
  // The object lives as long as the program, so the test starts from Reset and not from what ran
  // before it.
  s.Reset();
  EXPECT_TRUE(s.mobileControls);
  EXPECT_FALSE(s.useWheel);
  EXPECT_FALSE(s.useTilt);
  EXPECT_GT(s.tiltSensitivity, 0.f);

  const ClassInfo* cls = names::FindClass("VehicleSettings");
  ASSERT_NE(cls, nullptr);
  const Operation* setWheel = cls->FindOp("SetUseWheel");
  ASSERT_NE(setWheel, nullptr);
  EXPECT_TRUE(setWheel->isStatic);
  setWheel->invoke(nullptr, {Value(true)});
  EXPECT_TRUE(VehicleSettings::Get().useWheel);  // the same object for the whole run
  EXPECT_EQ(cls->FindField("useWheel")->get(nullptr).ToString(), Value(true).ToString());
  cls->FindOp("SetTiltSensitivity")->invoke(nullptr, {Value(3.5)});
  // 3.5 has an exact float form, so the double passed in can be compared with ==.
  EXPECT_EQ(s.tiltSensitivity, 3.5f);
  cls->FindOp("Reset")->invoke(nullptr, {});
  EXPECT_FALSE(s.useWheel);
  EXPECT_EQ(s.tiltSensitivity, VehicleSettings().tiltSensitivity);
}

}  // namespace
}  // namespace cb

CB_TEST_REGISTERS(cb::RegisterVehicleClasses(););
