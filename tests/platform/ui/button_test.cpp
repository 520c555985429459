#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"

namespace cb {

// A scene controller whose operations buttons and sliders are bound to by name.
class ClickTarget : public Component {
  CB_COMPONENT(ClickTarget)
 public:
  std::vector<std::string> calls;
  void OnPlay() { calls.push_back("OnPlay"); }
  void OnLevelClick(int level) { calls.push_back("OnLevelClick " + std::to_string(level)); }
  void OnVolume(float v) { calls.push_back("OnVolume " + std::to_string(v).substr(0, 4)); }
};

CB_DEFINE_CLASS(ClickTarget, Component)
void ClickTarget::Describe(ClassBuilder<ClickTarget>& c) {
  c.op("OnPlay", &ClickTarget::OnPlay)
      .op("OnLevelClick", &ClickTarget::OnLevelClick)
      .op("OnVolume", &ClickTarget::OnVolume);
}

// A controller that adds operations of its own to those it inherits, one member function
// described under two names, and one member function that is no operation at all.
class ShopTarget : public ClickTarget {
  CB_COMPONENT(ShopTarget)
 public:
  void OnShop() { calls.push_back("OnShop"); }
  void Unlisted() { calls.push_back("Unlisted"); }
};

CB_DEFINE_CLASS(ShopTarget, ClickTarget)
void ShopTarget::Describe(ClassBuilder<ShopTarget>& c) {
  c.op("OnShop", &ShopTarget::OnShop).op("OpenShop", &ShopTarget::OnShop);
}

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    log::Clear();
    canvasObj = engine.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    buttonObj = engine.CreateObject("Play", canvasObj);
    button = buttonObj->AddComponent<Button>();
    target = engine.CreateObject("Menu")->AddComponent<ClickTarget>();
  }
  void TearDown() override { log::SetEcho(true); }

  Engine engine;
  GameObject* canvasObj = nullptr;
  GameObject* buttonObj = nullptr;
  Button* button = nullptr;
  ClickTarget* target = nullptr;
};

TEST_F(ButtonTest, SceneHandlersStayWhileRunTimeOnesCanBeRemoved) {
  std::vector<std::string> log;
  button->onClick.AddPersistentCall(*target, "OnPlay");
  button->onClick.AddPersistentCall(*target, "OnLevelClick", {Value(7)});
  button->onClick.AddPersistentListener([&] { log.push_back("scene"); });
  const auto a = button->onClick.AddListener([&] { log.push_back("a"); });
  button->onClick.AddListener([&] { log.push_back("b"); });

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(log, (std::vector<std::string>{"scene", "a", "b"}));
  EXPECT_EQ(target->calls, (std::vector<std::string>{"OnPlay", "OnLevelClick 7"}));

  EXPECT_TRUE(button->onClick.RemoveListener(a));
  EXPECT_FALSE(button->onClick.RemoveListener(a));
  log.clear();
  button->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"scene", "b"}));

  button->onClick.RemoveAllListeners();
  log.clear();
  target->calls.clear();
  button->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"scene"}));
  EXPECT_EQ(target->calls, (std::vector<std::string>{"OnPlay", "OnLevelClick 7"}));
  EXPECT_EQ(button->onClick.persistentCount(), 3u);
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

// The code that holds the object names the operation by member pointer; the call still holds the
// registered name (what scripts and listings see), and a member function that no name reaches
// stops the program while the scene is built, not at the first click.
TEST_F(ButtonTest, WiringByMemberPointerKeepsTheRegisteredName) {
  auto* shop = engine.CreateObject("Shop")->AddComponent<ShopTarget>();
  button->onClick.AddPersistentCall(*target, &ClickTarget::OnLevelClick, {Value(3)});
  button->onClick.AddPersistentCall(*shop, &ShopTarget::OnPlay);  // inherited: described by the base
  std::vector<std::string> names;
  button->onClick.ForEachPersistentCall(
      [&](const Component* to, const std::string& op, const ValueList&) { names.push_back(to->name() + "." + op); });
  EXPECT_EQ(names, (std::vector<std::string>{"Menu.OnLevelClick", "Shop.OnPlay"}));
  button->Click();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"OnLevelClick 3"}));
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"OnPlay"}));

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto wire = [this, shop](void (ShopTarget::*op)()) {
    log::SetEcho(true);  // the error line is what the death is matched by
    button->onClick.AddPersistentCall(*shop, op);
  };
  EXPECT_DEATH(wire(&ShopTarget::Unlisted), "ShopTarget has no operation for the member function wired to it");
  EXPECT_DEATH(wire(&ShopTarget::OnShop), "ShopTarget describes one member function as both OnShop and OpenShop");
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"OnPlay"}));
}

TEST_F(ButtonTest, ClickRunsOnlyWhenInteractableEnabledAndActive) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->interactable = false;
  EXPECT_FALSE(button->Click());
  button->interactable = true;
  button->SetEnabled(false);
  EXPECT_FALSE(button->Click());
  button->SetEnabled(true);
  canvasObj->SetActive(false);  // a parent page hidden
  EXPECT_FALSE(button->Click());
  canvasObj->SetActive(true);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 1);

  // By name, as a scenario script presses it.
  names::Call(*button, button->GetClassInfo(), "Click");
  EXPECT_EQ(clicks, 2);
  names::Call(*button, button->GetClassInfo(), "SetInteractable", {Value(false)});
  EXPECT_FALSE(button->interactable);
}

TEST_F(ButtonTest, HandlerThatRemovesListenersDuringAClickLetsTheClickFinish) {
  int second = 0;
  UiEvent<>::ListenerId first = 0;
  first = button->onClick.AddListener([&] {
    button->onClick.RemoveListener(first);
    button->onClick.RemoveAllListeners();
  });
  button->onClick.AddListener([&] { ++second; });
  button->Click();
  EXPECT_EQ(second, 1);  // removed during this click, still ran in it
  button->Click();
  EXPECT_EQ(second, 1);
}

TEST_F(ButtonTest, PointerReachesOnlyThroughEnabledCanvasesAndOpenGroups) {
  EXPECT_TRUE(button->ReceivesPointer());
  auto* group = canvasObj->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;  // a page fading out
  EXPECT_FALSE(button->ReceivesPointer());
  EXPECT_TRUE(button->Click());  // a direct click still works
  group->blocksRaycasts = true;
  canvasObj->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(button->ReceivesPointer());
}

TEST_F(ButtonTest, SliderClampsAndCallsItsBindingOnlyOnChange) {
  auto* slider = engine.CreateObject("Volume", canvasObj)->AddComponent<Slider>();
  slider->maxValue = 2.f;
  slider->onValueChanged.AddPersistentCall(*target, "OnVolume");  // gets the slider's value
  slider->SetValue(1.f);
  slider->SetValue(1.f);
  slider->SetValue(5.f);
  EXPECT_EQ(slider->value(), 2.f);
  EXPECT_EQ(slider->normalizedValue(), 1.f);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"OnVolume 1.00", "OnVolume 2.00"}));
}

}  // namespace
}  // namespace cb
