#include "platform/vehicle/press_widget.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {
namespace {

TEST(PressWidgetTest, HeldByAPointerItReadsOneAndAScriptCanHoldItPartway) {
  log::SetEcho(false);
  Engine engine;
  auto* gas = engine.CreateObject("Gas")->AddComponent<PressWidget>();
  EXPECT_EQ(gas->input(), 0.f);
  gas->PointerDown();
  EXPECT_EQ(gas->input(), 1.f);
  EXPECT_TRUE(gas->pressed());
  engine.RunFrames(5);
  EXPECT_EQ(gas->input(), 1.f);  // held, not ramped
  gas->PointerUp();
  EXPECT_EQ(gas->input(), 0.f);

  gas->OnMouseDown();  // the pointer hooks press it too
  EXPECT_EQ(gas->input(), 1.f);
  gas->OnMouseUp();
  EXPECT_EQ(gas->input(), 0.f);

  // Scripts reach it by name.
  for (auto [amount, expected] : {std::pair{0.5f, 0.5f}, {3.f, 1.f}, {-1.f, 0.f}}) {
    EXPECT_TRUE(names::Call(*gas, gas->GetClassInfo(), "Hold", {Value(amount)}));
    EXPECT_EQ(gas->input(), expected);
  }
  gas->Hold(0.25f);
  EXPECT_TRUE(names::Call(*gas, gas->GetClassInfo(), "Release"));
  EXPECT_EQ(gas->input(), 0.f);

  gas->PointerDown();
  gas->gameObject().SetActive(false);  // a hidden widget lets go
  EXPECT_EQ(gas->input(), 0.f);
  log::SetEcho(true);
}

}  // namespace
}  // namespace cb
