/*
 * Turns a message type into a filled-in, opened pop-up. SetMessage shows one button set, looks the
 * type up in a table for its texts and its action, and puts that action on the yes or retry button
 * before the panel grows to full scale. A later tap runs the action, which may first ask the menu
 * for something through PopUpHost::current and then shrinks the panel with OnClosePopUP. Callers
 * can reach the pop-up through `instance` only after Awake. Nothing is queued: a second SetMessage
 * overwrites the first.
 */
#include "dialogs/pop_up_manager.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "dialogs/pop_up_host.h"

namespace curbside {

cb::Ref<PopUpManager> PopUpManager::instance;

CB_DEFINE_CLASS(PopUpManager, cb::Component)
void PopUpManager::Describe(cb::ClassBuilder<PopUpManager>& c) {
  // The enums first: the operations below take them by name.
  cb::names::DescribeEnum<TypeOfButton>("TypeOfButton", {{"ok", 0}, {"yesNo", 1}, {"retry", 2}});
  // The numbers jump from 5 to 10, so each value is written out; they have to agree with the enum
  // in the header.
  cb::names::DescribeEnum<TypeOfMessage>("TypeOfMessage", {{"levelisUnlock_Succ", 0},
                                                           {"playerIsUnlock_Succ", 1},
                                                           {"insufficentCoins", 2},
                                                           {"GetCoins_Succ", 3},
                                                           {"GetGems_Succ", 4},
                                                           {"pleaseWait", 5},
                                                           {"insufficentGems", 10},
                                                           {"facebookloginSucc", 11},
                                                           {"googleloginsucc", 12},
                                                           {"youtubsubsSucc", 13}});
  // Private operations such as OnStore are listed too, so they can be reached by name. Renaming a
  // method leaves its string as it is, and whoever uses the name depends on that string.
  c.field("instance", &PopUpManager::instance)
      .field("okGroup", &PopUpManager::okGroup)
      .field("yesNoGroup", &PopUpManager::yesNoGroup)
      .field("titleTxt", &PopUpManager::titleTxt)
      .field("destTTxt", &PopUpManager::destTTxt)
      .field("destMTxt", &PopUpManager::destMTxt)
      .field("destBTxt", &PopUpManager::destBTxt)
      .field("okBtn", &PopUpManager::okBtn)
      .field("yesBtn", &PopUpManager::yesBtn)
      .field("noBtn", &PopUpManager::noBtn)
      .field("retryBtn", &PopUpManager::retryBtn)
      .op("SetMessage", &PopUpManager::SetMessage)
      .op("OnClosePopUP", &PopUpManager::OnClosePopUP)
      .op("OnWatchToGetCoins", &PopUpManager::OnWatchToGetCoins)
      .op("OnWatchToGetGmes", &PopUpManager::OnWatchToGetGmes)
      .op("OnStore", &PopUpManager::OnStore)
      .op("OnShare", &PopUpManager::OnShare)
      .op("HideAllAds", &PopUpManager::HideAllAds)
      .op("ShowRewardVideo", &PopUpManager::ShowRewardVideo);
}

// The last pop-up to wake takes the slot from an earlier one.
void PopUpManager::Awake() { instance = this; }

// okBtn and noBtn get no handler here, so a tap on them does only what was set up elsewhere.
void PopUpManager::SetMessage(TypeOfButton tB, TypeOfMessage tm) {
  using Handler = void (PopUpManager::*)();
  struct Row {
    TypeOfMessage type;
    const char* title;
    const char* top;
    const char* middle;
    const char* bottom;
    Handler yes;  // nullptr: a handler that does nothing
  };
  static const char* const kShare = "Would you like to share about this with friends";
  static const char* const kFirstLogin = "You just reward 250 coins for first time login";
  // Rows are found by `type`, not by position, so their order is free. A type belongs in one row
  // only, because the search stops at the first match.
  static const Row kRows[] = {
      {TypeOfMessage::levelisUnlock_Succ, "AWESOME", "CONGRATULATIONS!", "You just unlock a new Level", kShare,
       nullptr},
      {TypeOfMessage::playerIsUnlock_Succ, "AWESOME", "CONGRATULATIONS!", "You just unlock a new Cars", kShare,
       nullptr},
      {TypeOfMessage::insufficentCoins, "OOPS!", "INSUFFICIENT COINS!", "You have insufficient Coins",
       "Would you like to get some free Coins ?", &PopUpManager::OnStore},
      {TypeOfMessage::GetCoins_Succ, "AWESOME", "CONGRATULATIONS!", "You just reward some Coins",
       "Would you like to get some more free Coins ?", &PopUpManager::OnWatchToGetCoins},
      {TypeOfMessage::GetGems_Succ, "AWESOME", "CONGRATULATIONS!", "You just reward some Gems",
       "Would you like to get some more free GEMS ?", &PopUpManager::OnWatchToGetGmes},
      {TypeOfMessage::pleaseWait, "LOADING", "PLEASE WAIT!", "If Video don\u2019t load please click retry\n", "",
       nullptr},
      {TypeOfMessage::insufficentGems, "OOPS!", "INSUFFICIENT GEMS!", "You have insufficient Gems",
       "Would you like to get some free GEMS ?", &PopUpManager::OnStore},
      {TypeOfMessage::facebookloginSucc, "AWESOME", "CONGRATULATIONS!", kFirstLogin, "", &PopUpManager::OnClosePopUP},
      {TypeOfMessage::googleloginsucc, "AWESOME", "CONGRATULATIONS!", kFirstLogin, "", &PopUpManager::OnClosePopUP},
      {TypeOfMessage::youtubsubsSucc, "AWESOME", "CONGRATULATIONS!",
       "You just rewarded some 1,000 coins for subscribing our channel", "", &PopUpManager::OnClosePopUP},
  };

  // All three sets go off first, so going from yesNo to retry leaves just the retry button on.
  if (auto* g = okGroup.get()) g->SetActive(false);
  if (auto* g = yesNoGroup.get()) g->SetActive(false);
  if (auto* b = retryBtn.get()) b->gameObject().SetActive(false);
  // An empty reference or a value outside the enum gives nullptr: no button set is shown, yet the
  // panel still opens.
  cb::GameObject* shown = tB == TypeOfButton::retry   ? (retryBtn ? &retryBtn->gameObject() : nullptr)
                          : tB == TypeOfButton::yesNo ? yesNoGroup.get()
                          : tB == TypeOfButton::ok    ? okGroup.get()
                                                      : nullptr;
  if (shown) shown->SetActive(true);

  // Only the handlers added here go; those the scene set on the buttons stay.
  if (auto* b = yesBtn.get()) b->onClick.RemoveAllListeners();
  // Both buttons are cleared although only one gets a new handler. Otherwise showing
  // insufficentCoins twice would run OnStore twice on one tap.
  if (auto* b = retryBtn.get()) b->onClick.RemoveAllListeners();

  // A type with no row, such as 7, matches nothing: the earlier texts stay and neither button gets
  // a handler.
  for (const Row& row : kRows) {
    if (row.type != tm) continue;
    if (auto* t = titleTxt.get()) t->text = row.title;
    if (auto* t = destTTxt.get()) t->text = row.top;
    if (auto* t = destMTxt.get()) t->text = row.middle;
    if (auto* t = destBTxt.get()) t->text = row.bottom;
    // The message type decides here, not `tB`: pleaseWait acts on retry, every other row on yes.
    cb::Button* target = tm == TypeOfMessage::pleaseWait ? retryBtn.get() : yesBtn.get();
    if (target) {
      // The button keeps the lambda after this call returns, so it holds a Ref and checks it at
      // the tap; a bare `this` would dangle if the pop-up were gone by then.
      cb::Ref<PopUpManager> self(this);
      const Handler yes = row.yes;
      target->onClick.AddListener([self, yes] {
        if (PopUpManager* p = self.get(); p && yes) (p->*yes)();
      });
    }
    break;
  }

  cb::TweenArgs open;
  open.target = cb::Vec3{1.f, 1.f, 0.f};
  open.axes = cb::TweenAxes::XY;
  open.time = 0.45f;
  open.ease = cb::Ease::OutSine;
  cb::Tween::ScaleTo(gameObject(), open);
}

// Texts and handlers are left in place on closing, until a later SetMessage changes them.
void PopUpManager::OnClosePopUP() {
  // At time scale 0 the panel is put at scale 0 directly, so closing does not depend on the 0.45 s
  // tween.
  if (cb::Time::timeScale() == 0.f) gameObject().transform().SetLocalScale(cb::Vec3{0.f});
  cb::TweenArgs close;
  close.target = cb::Vec3{0.f};
  close.axes = cb::TweenAxes::XY;
  close.time = 0.45f;
  close.ease = cb::Ease::OutSine;
  cb::Tween::ScaleTo(gameObject(), close);
  // The comparison is exact: any stored text other than "On" keeps the click silent.
  if (cb::store::Current().GetString("Sound") == "On") cb::Engine::Get().Instantiate("ButtonClick");
}

// The menu sits above the pop-up; in a level scene there is none, and the
// pop-up still closes.
void PopUpManager::OnWatchToGetCoins() {
  if (PopUpHost* host = PopUpHost::current.Get()) host->WatchForCoins();
  OnClosePopUP();
}

void PopUpManager::OnWatchToGetGmes() { OnWatchToGetCoins(); }

void PopUpManager::OnStore() {
  cb::log::Info("PopUp Store");
  // Both insufficentCoins and insufficentGems lead here. The store is requested before the panel
  // starts to close.
  if (PopUpHost* host = PopUpHost::current.Get()) host->OpenStore();
  OnClosePopUP();
}

}  // namespace curbside
