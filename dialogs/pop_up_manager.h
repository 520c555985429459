#pragma once
// The game's one message pop-up: a title, three lines and one of three button
// sets (OK, yes/no, or retry). SetMessage picks the texts and what the yes (or
// retry) button does from the message type; each call replaces the handlers it
// added before, while the scene's own handlers on the buttons stay. The panel
// opens and closes by scaling its own object (closed at scale 0).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace curbside {

class PopUpManager : public cb::Component {
  CB_COMPONENT(PopUpManager)
 public:
  enum class TypeOfButton { ok = 0, yesNo = 1, retry = 2 };
  enum class TypeOfMessage {
    levelisUnlock_Succ = 0,
    playerIsUnlock_Succ = 1,
    insufficentCoins = 2,
    GetCoins_Succ = 3,
    GetGems_Succ = 4,
    pleaseWait = 5,
    insufficentGems = 10,
    facebookloginSucc = 11,
    googleloginsucc = 12,
    youtubsubsSucc = 13,
  };

  /// The live pop-up of the current scene; empty once its scene is gone.
  static cb::Ref<PopUpManager> instance;

  cb::Ref<cb::GameObject> okGroup;
  cb::Ref<cb::GameObject> yesNoGroup;
  cb::Ref<cb::Text> titleTxt;
  cb::Ref<cb::Text> destTTxt;
  cb::Ref<cb::Text> destMTxt;
  cb::Ref<cb::Text> destBTxt;
  cb::Ref<cb::Button> okBtn;
  cb::Ref<cb::Button> yesBtn;
  cb::Ref<cb::Button> noBtn;
  cb::Ref<cb::Button> retryBtn;

  /// Registers the slot.
  void Awake() override;
  /// Shows message `tm` with button set `tB` and opens the panel over 0.45 s (a value without texts changes no text).
  void SetMessage(TypeOfButton tB, TypeOfMessage tm);
  /// Closes the panel (at once while the game is paused) with the click sound when sound is on.
  void OnClosePopUP();
  void ShowRewardVideo() {}

 private:
  void OnWatchToGetCoins();
  void OnWatchToGetGmes();
  void OnStore();
  void OnShare() {}
  void HideAllAds() {}
};

}  // namespace curbside
