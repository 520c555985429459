/*
 * Drives a PopUpManager built by hand on a small object tree and checks its texts, its button
 * sets, its click handlers and the scale it opens and closes with. The fixture fills the
 * component's references between BeginBuild and EndBuild and runs one frame; a test then calls
 * SetMessage, lets engine time pass, clicks a button and reads the state back. The log echo and
 * the current store live outside the fixture, so set-up replaces them and tear-down puts them
 * back.
 */
#include "dialogs/pop_up_manager.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/tween/tween_system.h"
#include "tests/dialogs/fake_menu.h"

namespace curbside {

namespace {

using Button = PopUpManager::TypeOfButton;
using Message = PopUpManager::TypeOfMessage;

class PopUpManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::log::SetEcho(false);
    cb::log::Clear();
    cb::store::SetCurrent(cb::Store::OpenInMemory());
    // An empty resource is enough: Clicks() only counts the objects that carry this name.
    engine.RegisterResource("ButtonClick", [](cb::GameObject&) {});
    engine.BeginBuild();
    cb::GameObject* obj = engine.CreateObject("PopUp");
    // The panel starts closed with z at 1, the same scale a close in running time has to return
    // to.
    obj->transform().SetLocalScale({0.f, 0.f, 1.f});
    pop = obj->AddComponent<PopUpManager>();
    auto text = [&](const char* name) { return engine.CreateObject(name, obj)->AddComponent<cb::Text>(); };
    pop->titleTxt = text("Title");
    pop->destTTxt = text("Top");
    pop->destMTxt = text("Middle");
    pop->destBTxt = text("Bottom");
    cb::GameObject* ok = engine.CreateObject("OkGroup", obj);
    cb::GameObject* yesNo = engine.CreateObject("YesNoGroup", obj);
    pop->okGroup = ok;
    pop->yesNoGroup = yesNo;
    pop->okBtn = engine.CreateObject("Ok", ok)->AddComponent<cb::Button>();
    pop->yesBtn = engine.CreateObject("Yes", yesNo)->AddComponent<cb::Button>();
    pop->noBtn = engine.CreateObject("No", yesNo)->AddComponent<cb::Button>();
    pop->retryBtn = engine.CreateObject("Retry", obj)->AddComponent<cb::Button>();
    // Stands for a handler wired in the scene. SetMessage swaps only its own handlers, so this one
    // must survive every call, and sceneYes shows how often it ran.
    pop->yesBtn->onClick.AddPersistentListener([this] { ++sceneYes; });
    engine.EndBuild();
    engine.RunFrames(1);
  }
  void TearDown() override {
    cb::store::SetCurrent(nullptr);
    cb::log::SetEcho(true);
  }
  // Title, top, middle, bottom: the order in which the tables below list their texts.
  std::vector<std::string> Texts() const {
    return {pop->titleTxt->text, pop->destTTxt->text, pop->destMTxt->text, pop->destBTxt->text};
  }
  // Adding the component is all it takes: the fake connects itself to PopUpHost::current as it
  // wakes, and that is where the pop-up finds it.
  fake::Menu* MakeMenu() {
    auto* m = engine.CreateObject("Menu")->AddComponent<fake::Menu>();
    return m;
  }
  // Each comparison adds 0 or 1. An object already queued for destruction is left out, though it
  // may still be in the engine's list.
  int Clicks() const {
    int n = 0;
    for (cb::GameObject* g : engine.Objects()) n += g->name == "ButtonClick" && !g->destroyQueued();
    return n;
  }

  cb::Engine engine;
  // Declared after the engine because it is built on it; members are destroyed in reverse order,
  // so it also goes first.
  cb::TweenSystem tweens{engine};
  PopUpManager* pop = nullptr;
  int sceneYes = 0;
};

TEST_F(PopUpManagerTest, EachMessageWritesItsFourTexts) {
  const std::string share = "Would you like to share about this with friends";
  const std::string login = "You just reward 250 coins for first time login";
  struct Case {
    Message m;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {Message::levelisUnlock_Succ, {"AWESOME", "CONGRATULATIONS!", "You just unlock a new Level", share}},
      {Message::playerIsUnlock_Succ, {"AWESOME", "CONGRATULATIONS!", "You just unlock a new Cars", share}},
      {Message::insufficentCoins,
       {"OOPS!", "INSUFFICIENT COINS!", "You have insufficient Coins", "Would you like to get some free Coins ?"}},
      {Message::GetCoins_Succ,
       {"AWESOME", "CONGRATULATIONS!", "You just reward some Coins", "Would you like to get some more free Coins ?"}},
      {Message::GetGems_Succ,
       {"AWESOME", "CONGRATULATIONS!", "You just reward some Gems", "Would you like to get some more free GEMS ?"}},
      {Message::pleaseWait, {"LOADING", "PLEASE WAIT!", "If Video don\xE2\x80\x99t load please click retry\n", ""}},
      {Message::insufficentGems,
       {"OOPS!", "INSUFFICIENT GEMS!", "You have insufficient Gems", "Would you like to get some free GEMS ?"}},
      {Message::facebookloginSucc, {"AWESOME", "CONGRATULATIONS!", login, ""}},
      {Message::googleloginsucc, {"AWESOME", "CONGRATULATIONS!", login, ""}},
      {Message::youtubsubsSucc,
       {"AWESOME", "CONGRATULATIONS!", "You just rewarded some 1,000 coins for subscribing our channel", ""}},
  };
  // The button set stays the same throughout, so only the message can account for a change of
  // text.
  for (const Case& c : cases) {
    pop->SetMessage(Button::ok, c.m);
    EXPECT_EQ(Texts(), c.texts) << static_cast<int>(c.m);
  }
  // A value outside the table changes no text.
  pop->SetMessage(Button::ok, static_cast<Message>(7));
  // Index 9 is the last of the ten rows, so these are the texts the loop left behind.
  EXPECT_EQ(Texts(), cases[9].texts);
}

TEST_F(PopUpManagerTest, TheButtonSetIsShownAloneAndThePanelOpens) {
  struct Case {
    Button b;
    bool ok, yesNo, retry;
  };
  // The panel is not reset between rows, so each one also checks that the set shown before it is
  // hidden again, as yes/no must be when retry comes.
  for (const Case& c : {Case{Button::yesNo, false, true, false}, Case{Button::retry, false, false, true},
                        Case{Button::ok, true, false, false}}) {
    pop->SetMessage(c.b, Message::levelisUnlock_Succ);
    EXPECT_EQ(pop->okGroup->activeSelf(), c.ok);
    EXPECT_EQ(pop->yesNoGroup->activeSelf(), c.yesNo);
    EXPECT_EQ(pop->retryBtn->gameObject().activeSelf(), c.retry);
  }
  // No time passes during the loop. The opening runs only now, and 0.45 s is enough for it to
  // finish.
  engine.RunFor(0.45);
  EXPECT_EQ(pop->transform().localScale(), (cb::Vec3{1.f, 1.f, 1.f}));
}

TEST_F(PopUpManagerTest, EachSetMessageLeavesOneHandlerOfItsOwnBesideTheScenes) {
  pop->SetMessage(Button::yesNo, Message::playerIsUnlock_Succ);
  pop->SetMessage(Button::yesNo, Message::playerIsUnlock_Succ);
  // Two calls in a row would give 2 here if the first handler were kept, and one click would then
  // act twice. listenerCount leaves out the persistent listener, which persistentCount reports.
  EXPECT_EQ(pop->yesBtn->onClick.listenerCount(), 1u);
  EXPECT_EQ(pop->yesBtn->onClick.persistentCount(), 1u);
  pop->yesBtn->Click();
  EXPECT_EQ(sceneYes, 1);

  // The waiting message puts its handler on the retry button; yes keeps none.
  pop->SetMessage(Button::retry, Message::pleaseWait);
  EXPECT_EQ(pop->yesBtn->onClick.listenerCount(), 0u);
  EXPECT_EQ(pop->retryBtn->onClick.listenerCount(), 1u);
  // The way back matters too: a handler left on retry would still act for the waiting message
  // after the panel has moved on.
  pop->SetMessage(Button::yesNo, Message::levelisUnlock_Succ);
  EXPECT_EQ(pop->retryBtn->onClick.listenerCount(), 0u);
}

TEST_F(PopUpManagerTest, YesCallsTheMenuWhereThereIsOneAndClosesEitherWay) {
  pop->SetMessage(Button::yesNo, Message::insufficentCoins);
  engine.RunFor(0.5);
  pop->yesBtn->Click();  // no menu in this scene
  engine.RunFor(0.5);
  EXPECT_EQ(pop->transform().localScale(), (cb::Vec3{0.f, 0.f, 1.f}));

  // The menu appears only after the pop-up has had its first frames, so a menu looked up once at
  // wake-up would be missed here.
  fake::Menu* menu = MakeMenu();
  struct Case {
    Message m;
    const char* call;
  };
  for (const Case& c :
       {Case{Message::insufficentCoins, "OnShop"}, Case{Message::insufficentGems, "OnShop"},
        Case{Message::GetCoins_Succ, "OnWatchToGetCoins"}, Case{Message::GetGems_Succ, "OnWatchToGetCoins"}}) {
    // Emptied for each row, so the comparison with a one-element list fails on a missing call and
    // also on a second one, such as from a handler left by the previous row.
    menu->calls.clear();
    pop->SetMessage(Button::yesNo, c.m);
    engine.RunFor(0.5);
    pop->yesBtn->Click();
    engine.RunFor(0.5);
    EXPECT_EQ(menu->calls, std::vector<std::string>{c.call}) << static_cast<int>(c.m);
    EXPECT_EQ(pop->transform().localScale(), (cb::Vec3{0.f, 0.f, 1.f})) << static_cast<int>(c.m);
  }
}

TEST_F(PopUpManagerTest, ClosingWhilePausedHidesAtOnceAndClicksOnlyWithSoundOn) {
  pop->SetMessage(Button::ok, Message::youtubsubsSucc);
  engine.RunFor(0.5);
  cb::store::Current().SetString("Sound", "On");
  // With time stopped a tween cannot advance, and no frame is run before the check, so the panel
  // must be hidden within the call itself. All three axes are 0 here, where the animated close
  // leaves z at 1.
  engine.SetTimeScale(0);
  pop->OnClosePopUP();
  EXPECT_EQ(pop->transform().localScale(), cb::Vec3{0.f});
  EXPECT_EQ(Clicks(), 1);
  engine.SetTimeScale(1);
  cb::store::Current().SetString("Sound", "Off");
  // The count stays at the 1 left by the first close, so this close made no click object.
  pop->OnClosePopUP();
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace

}  // namespace curbside
