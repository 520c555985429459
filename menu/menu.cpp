/*
 * Runs the menu's page flow, its coin labels, music, click sound and the loading of the game
 * scene. Pages change in two steps: the old page is tweened out at once, and a delayed Invoke
 * brings in the next one, which then writes its name to currentPage. HandleBackEvent and OnShop
 * choose what to close from that name, and lastPage remembers where the store was opened from.
 * Awake must publish the instance and the hosts, since other objects reach the menu through them.
 */
#include "menu/menu.h"

#include "ads/ads_iap_bridge.h"
#include "menu/level_buttons.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "progress/game_data.h"
#include "progress/loading_tips.h"

namespace curbside {

cb::Ref<Menu> Menu::instance;
// Static, so the value outlives the Menu object when the scene is loaded again.
int Menu::monstercarindex = 1;

// LevelButtons reads levelWatchCount with the level number itself as index, so entry 0 is there to
// keep the numbers aligned: level 7 reads 5. Removing it would shift the caption of each level by
// one.
Menu::Menu()
    : levelWatchCount{0, 0, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9},
      price{0,      0,      2000,   4000,   6500,   18000,  30000,  80000,  180000, 330000,
            350000, 380000, 420000, 450000, 470000, 550000, 560000, 580000, 640000, 780000},
      watchNTime{0, 5, 6, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
      msg([] {
        // The tips are copied into strings of the menu's own, so msg can be changed through its
        // field without touching the source list.
        const auto tips = LoadingTips();
        return std::vector<std::string>(tips.begin(), tips.end());
      }()) {}

// The delayed Invoke calls name their targets by string, and the names they use are registered
// here as ops. When such a method is renamed, its op name and the Invoke strings have to change
// together.
CB_DEFINE_CLASS(Menu, cb::Component)
void Menu::Describe(cb::ClassBuilder<Menu>& c) {
  c.field("instance", &Menu::instance)
      .field("monstercarindex", &Menu::monstercarindex)
      .field("menuPage", &Menu::menuPage)
      .field("settingPanel", &Menu::settingPanel)
      .field("storePage", &Menu::storePage)
      .field("levelSelectPage", &Menu::levelSelectPage)
      .field("playerselectionPage", &Menu::playerselectionPage)
      .field("unlockItem", &Menu::unlockItem)
      .field("lockItem", &Menu::lockItem)
      .field("monstercarspage", &Menu::monstercarspage)
      .field("exitPage", &Menu::exitPage)
      .field("loadingPage", &Menu::loadingPage)
      .field("loadingMsg", &Menu::loadingMsg)
      .field("coinsTxt", &Menu::coinsTxt)
      .field("levelsel", &Menu::levelsel)
      .field("monstercarselectcoins", &Menu::monstercarselectcoins)
      .field("bgSource", &Menu::bgSource)
      .field("videoPopUp", &Menu::videoPopUp)
      .field("contentLevelSelection", &Menu::contentLevelSelection)
      .field("isSetAlready", &Menu::isSetAlready)
      .field("CurrentlevelBtn", &Menu::CurrentlevelBtn)
      .field("levelToUnlock", &Menu::levelToUnlock)
      .field("levelWatchCount", &Menu::levelWatchCount)
      .field("rallyCars", &Menu::rallyCars)
      .field("tapType", &Menu::tapType)
      .field("indexRallycar", &Menu::indexRallycar)
      .field("priceText", &Menu::priceText)
      .field("watchToUnlockCarNText", &Menu::watchToUnlockCarNText)
      .field("messagePlayerUnlock", &Menu::messagePlayerUnlock)
      .field("cam", &Menu::cam)
      .field("defaultCar", &Menu::defaultCar)
      .field("price", &Menu::price)
      .field("watchNTime", &Menu::watchNTime)
      .field("monstercars", &Menu::monstercars)
      .field("monstercarPriceVal", &Menu::monstercarPriceVal)
      .field("monstercarPrice", &Menu::monstercarPrice)
      .field("purchasebutton", &Menu::purchasebutton)
      .field("playbotton", &Menu::playbotton)
      .field("monstercarsgaragecam", &Menu::monstercarsgaragecam)
      .field("fadeobj", &Menu::fadeobj)
      .field("monstercartutorilpage", &Menu::monstercartutorilpage)
      .field("ratepopup", &Menu::ratepopup)
      .field("fillstars", &Menu::fillstars)
      .field("currentPage", &Menu::currentPage)
      .field("lastPage", &Menu::lastPage)
      .field("rewardFor", &Menu::rewardFor)
      .field("valReward", &Menu::valReward)
      .field("watchCount_", &Menu::watchCount_)
      .field("watchCount", &Menu::watchCount)
      .field("msg", &Menu::msg);
  // Shell and pages.
  c.op("UpdateCurrency", &Menu::UpdateCurrency)
      .op("CheckBgMusic", &Menu::CheckBgMusic)
      .op("OnClick", &Menu::OnClick)
      .op("TweenMenu", &Menu::TweenMenu)
      .op("DeTweenMenu", &Menu::DeTweenMenu)
      .op("OnPlayAtMenu", &Menu::OnPlayAtMenu)
      .op("TweenSettings", &Menu::TweenSettings)
      .op("DeTweenSettings", &Menu::DeTweenSettings)
      .op("OnSettingOpen", &Menu::OnSettingOpen)
      .op("OnSettingsClose", &Menu::OnSettingsClose)
      .op("TweenStore", &Menu::TweenStore)
      .op("DeTweenStore", &Menu::DeTweenStore)
      .op("OnShop", &Menu::OnShop)
      .op("OnShopClose", &Menu::OnShopClose)
      .op("DeTweenLevelSelection", &Menu::DeTweenLevelSelection)
      .op("OnLevelSeletionClose", &Menu::OnLevelSeletionClose)
      .op("OnPlayerSelectionClose", &Menu::OnPlayerSelectionClose)
      .op("HandleBackEvent", &Menu::HandleBackEvent)
      .op("HandleExitPage", &Menu::HandleExitPage)
      .op("ShowExitPage", &Menu::ShowExitPage)
      .op("HideExitPage", &Menu::HideExitPage)
      .op("OnQuit", &Menu::OnQuit)
      .op("LoadGame", &Menu::LoadGame)
      .op("ShowBanner", &Menu::ShowBanner)
      .op("HideBanner", &Menu::HideBanner)
      .op("OnRate", &Menu::OnRate)
      .op("OnMoreGame", &Menu::OnMoreGame)
      .op("OnLeaderBoard", &Menu::OnLeaderBoard)
      .op("OnAchievements", &Menu::OnAchievements)
      .op("SignInGoogle", &Menu::SignInGoogle)
      .op("SignInFacebook", &Menu::SignInFacebook)
      .op("OnCallBackSignWithGoogle", &Menu::OnCallBackSignWithGoogle)
      .op("OnCallBackSignWithFacebook", &Menu::OnCallBackSignWithFacebook)
      .op("CallBackInvite", &Menu::CallBackInvite)
      .op("OnShare", &Menu::OnShare)
      .op("TermsOfUse", &Menu::TermsOfUse)
      .op("PrivacyPolicy", &Menu::PrivacyPolicy)
      .op("ShowExitPage2", &Menu::ShowExitPage2)
      .op("CheckTap", &Menu::CheckTap)
      .op("ButtonBuyCar", &Menu::ButtonBuyCar);
  // Level selection.
  c.op("TweenLevelSelection", &Menu::TweenLevelSelection)
      .op("SetPosition", &Menu::SetPosition)
      .op("CallBackUnlockLevelByVideo", &Menu::CallBackUnlockLevelByVideo);
  // Vehicle selection.
  c.op("TweenPlayerSelection", &Menu::TweenPlayerSelection)
      .op("DeTweenPlayerSelection", &Menu::DeTweenPlayerSelection)
      .op("SetCarIndex", &Menu::SetCarIndex)
      .op("SetCarMode", &Menu::SetCarMode)
      .op("CheckPlayerDetail", &Menu::CheckPlayerDetail)
      .op("SetPlayerButtons", &Menu::SetPlayerButtons)
      .op("OnNextPlayer", &Menu::OnNextPlayer)
      .op("OnPrePlayer", &Menu::OnPrePlayer)
      .op("OnTapCars", &Menu::OnTapCars)
      .op("GetCurrentPlayerIndex", &Menu::GetCurrentPlayerIndex)
      .op("OnPlayAt_Player", &Menu::OnPlayAt_Player)
      .op("BuyCarusingCoins", &Menu::BuyCarusingCoins)
      .op("OnWatchToUnlockCar", &Menu::OnWatchToUnlockCar)
      .op("UnlockUpgradeByVideo", &Menu::UnlockUpgradeByVideo);
  // Monster cars.
  c.op("OnMonstercars", &Menu::OnMonstercars)
      .op("DetweenMonstercarselection", &Menu::DetweenMonstercarselection)
      .op("OnMonstercarSlectionClose", &Menu::OnMonstercarSlectionClose)
      .op("OnCarInMonsterselection", &Menu::OnCarInMonsterselection)
      .op("CheckMonstercarsDetials", &Menu::CheckMonstercarsDetials)
      .op("NextMonstercar", &Menu::NextMonstercar)
      .op("preMonstercar", &Menu::preMonstercar)
      .op("Purchasemonstercar", &Menu::Purchasemonstercar)
      .op("PlayOnmonstercar", &Menu::PlayOnmonstercar);
  // Rewards and rating.
  c.op("OnWatchToGetCoins", &Menu::OnWatchToGetCoins)
      .op("ShowRewardVideo", &Menu::ShowRewardVideo)
      .op("OnCallBackVideo", &Menu::OnCallBackVideo)
      .op("OnCallBackVideo2", &Menu::OnCallBackVideo2)
      .op("CallBackOnYouTubeSubscripe", &Menu::CallBackOnYouTubeSubscripe)
      .op("FreeCredit", &Menu::FreeCredit)
      .op("YouTubeScribeClick", &Menu::YouTubeScribeClick)
      .op("SetAvailablityList", &Menu::SetAvailablityList)
      .op("OnClaimDailyReward", &Menu::OnClaimDailyReward)
      .op("ErrorLoadingRate", &Menu::ErrorLoadingRate)
      .op("OnRateStar", &Menu::OnRateStar)
      .op("CloseRate", &Menu::CloseRate);
}

namespace {

// Show and Hide skip a page reference that is empty, so a caller still sets its page name and
// schedules the next step when a page is not there.
void Show(const cb::Ref<PageTween>& page) {
  if (PageTween* p = page.get()) p->TweenPage();
}

void Hide(const cb::Ref<PageTween>& page) {
  if (PageTween* p = page.get()) p->DeTweenPage();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Menu::Awake() {
  // LevelButtons tries this slot first and searches the scene for a Menu when it is empty.
  instance = this;
  // These connections make this menu the current receiver for pop-ups, music and video rewards; a
  // menu created later connects itself in the same way.
  PopUpHost::current.Connect(*this);
  MusicHost::current.Connect(*this);
  VideoRewardHost::menuHost.Connect(*this);
  GameData::canSaveLoad = false;  // a level started from the menu starts at its start position
  UpdateCurrency();
}

void Menu::Start() {
  CheckBgMusic();
  UpdateCurrency();
  // Picks the opening page. Any value but "Com" opens the main page at once; "Com" leads to the
  // level list while IsMonstercartutorialShow holds, and otherwise to vehicle selection after 0.65
  // seconds.
  if (GameData::GetComeFrom() != "Com") {
    TweenMenu();
  } else if (GameData::IsMonstercartutorialShow()) {
    TweenLevelSelection();
  } else {
    Invoke("TweenPlayerSelection", 0.65f);
  }
  // The car index and mode are set on every path, and with the delayed call above this happens
  // before the vehicle page is brought in.
  SetCarIndex();
  SetCarMode();
  AdsIAPBridge::HideBanner();
  // Cleared after the choice above has read it, so the next visit opens the main page unless
  // something sets "Com" again.
  GameData::SetComeFrom("");
}

void Menu::Update() {
  // The key toggles the exit page whatever currentPage says; it does not step back through the
  // pages as HandleBackEvent does.
  if (cb::Input::GetBackKeyDown()) HandleExitPage();
}

// ---------------------------------------------------------------- coins, music, click

void Menu::UpdateCurrency() {
  // The labels hold a copy of the balance made at this moment, so code that changes the coins has
  // to call this again for the new amount to show. Labels that are missing are skipped.
  const std::string coins = std::to_string(GameData::GetCoins());
  for (const cb::Ref<cb::Text>* label : {&coinsTxt, &levelsel, &monstercarselectcoins})
    if (cb::Text* t = label->get()) t->text = coins;
}

void Menu::CheckBgMusic() {
  cb::AudioSource* source = bgSource.get();
  if (!source) return;
  source->loop = true;
  // The setting is compared with the exact text "On"; any other value disables the source. The
  // setting is read just here, so a change takes effect at the next call.
  source->SetEnabled(cb::store::Current().GetString("Music") == "On");
}

void Menu::OnClick() {
  if (cb::store::Current().GetString("Sound") != "On") return;
  cb::Engine& engine = cb::Engine::Get();
  // The click object is placed at the camera, or at the origin when no object has the MainCamera
  // tag.
  const cb::GameObject* camera = engine.FindWithTag("MainCamera");
  cb::GameObject* click = engine.Instantiate("ButtonClick", camera ? camera->transform().position() : cb::Vec3{0.f});
  // Kept across scene loads, so a click that leads to another scene is not cut off with the menu.
  engine.DontDestroyOnLoad(click);
}

// ---------------------------------------------------------------- pages

void Menu::TweenMenu() {
  // Set when the page comes in, not when the old one leaves, so during a delayed change
  // currentPage still names the previous page.
  currentPage = "Menu";
  Show(menuPage);
}

void Menu::DeTweenMenu() { Hide(menuPage); }

void Menu::OnPlayAtMenu() {
  OnClick();
  DeTweenMenu();
  // The main page gets 0.6 seconds to move out before the level list comes in.
  Invoke("TweenLevelSelection", 0.6f);
}

void Menu::TweenSettings() {
  currentPage = "Settings";
  Show(settingPanel);
}

void Menu::DeTweenSettings() { Hide(settingPanel); }

void Menu::OnSettingOpen() {
  OnClick();
  // The main page is hidden without being noted in lastPage, because settings return to it in
  // every case.
  DeTweenMenu();
  Invoke("TweenSettings", 0.25f);
}

void Menu::OnSettingsClose() {
  DeTweenSettings();
  Invoke("TweenMenu", 0.25f);
}

void Menu::TweenStore() {
  currentPage = "Shop";
  Show(storePage);
}

void Menu::DeTweenStore() { Hide(storePage); }

void Menu::OnShop() {
  cb::log::Info("Shop Click");
  OnClick();
  // Must be stored before TweenStore runs, since that overwrites currentPage with "Shop" and
  // OnShopClose needs the earlier name to find the way back.
  lastPage = currentPage;
  if (currentPage == "Menu")
    DeTweenMenu();
  else if (currentPage == "LevelSelection")
    DeTweenLevelSelection();
  else if (currentPage == "PlayerSelection")
    DeTweenPlayerSelection();
  // Opening the store from the level list gives lastPage "LevelSelection", hides the list and
  // shows the store 0.6 seconds later. A page not named above is left as it is, and OnShopClose
  // brings none back for it.
  Invoke("TweenStore", 0.6f);
}

void Menu::OnShopClose() {
  // The page returns through its own Tween method, which also sets currentPage back from "Shop".
  DeTweenStore();
  if (lastPage == "Menu")
    Invoke("TweenMenu", 0.25f);
  else if (lastPage == "LevelSelection")
    Invoke("TweenLevelSelection", 0.3f);
  else if (lastPage == "PlayerSelection")
    Invoke("TweenPlayerSelection", 0.3f);
}

void Menu::DeTweenLevelSelection() { Hide(levelSelectPage); }

void Menu::OnLevelSeletionClose() {
  // isSetAlready is not reset here, so coming back to the list keeps the place it was scrolled to.
  DeTweenLevelSelection();
  Invoke("TweenMenu", 0.35f);
}

void Menu::OnPlayerSelectionClose() {
  DeTweenPlayerSelection();
  // The unlock and lock items are pages of their own, so hiding the vehicle page does not tween
  // them out; both are hidden, whichever is showing.
  Hide(unlockItem);
  Hide(lockItem);
  Invoke("TweenLevelSelection", 0.465f);
}

void Menu::HandleBackEvent() {
  // The sound is played here because the settings, store, level and vehicle close methods below do
  // not play it themselves. On the main page it is all that happens, as no branch matches "Menu".
  OnClick();
  if (currentPage == "Settings")
    OnSettingsClose();
  else if (currentPage == "Shop")
    OnShopClose();
  else if (currentPage == "LevelSelection")
    OnLevelSeletionClose();
  else if (currentPage == "PlayerSelection")
    OnPlayerSelectionClose();
  else if (currentPage == "MonstercarSelection")
    OnMonstercarSlectionClose();
}

// ---------------------------------------------------------------- exit page, banner, quit

void Menu::HandleExitPage() {
  cb::GameObject* page = exitPage.get();
  // Asks the object for its real visibility instead of keeping a flag, so the toggle stays right
  // when something else shows or hides the page. A page under an inactive parent counts as hidden.
  if (page && page->activeInHierarchy())
    HideExitPage();
  else
    ShowExitPage();
}

void Menu::ShowExitPage() {
  if (cb::GameObject* page = exitPage.get()) page->SetActive(true);
}

void Menu::HideExitPage() {
  if (cb::GameObject* page = exitPage.get()) page->SetActive(false);
}

void Menu::OnQuit() { cb::Engine::Get().Quit(); }

void Menu::ShowBanner() { AdsIAPBridge::ShowBanner(); }

void Menu::HideBanner() { AdsIAPBridge::HideBanner(); }

// ---------------------------------------------------------------- loading

cb::Routine Menu::LoadGame() {
  if (cb::GameObject* page = loadingPage.get()) page->SetActive(true);
  // The check for an empty list is needed: with no tips the upper bound would be -1 and the index
  // would fall outside the list.
  if (cb::Text* t = loadingMsg.get(); t && !msg.empty())
    t->text = msg[static_cast<std::size_t>(cb::random::Range(0, static_cast<int>(msg.size()) - 1))];
  AdsIAPBridge::ShowBanner();
  // The three waits add up to 4.5 seconds, during which the loading page, the tip and the banner
  // stay up. The scene load is requested after them, so this time comes on top of the load itself.
  co_await cb::Wait(0.5f);
  co_await cb::Wait(1.f);
  co_await cb::Wait(3.f);
  // Hidden before the load is requested, so the banner does not carry over into the game scene.
  AdsIAPBridge::HideBanner();
  cb::Engine::Get().LoadScene("InGame");
}

}  // namespace curbside
