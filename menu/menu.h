#pragma once
// Menu: the controller of the scene "Menu". It owns the pages (main menu,
// settings, shop, level selection, vehicle selection, monster-car garage),
// moves between them with timed calls, shows the coin balance, switches the
// background music, toggles the exit page with the back key, and finally shows
// the loading page and loads "InGame" once a level and a vehicle are chosen.
//
// One class, several concerns, one source file each:
//   menu/menu.cpp               shell, pages, back key, music, coins, loading
//   menu/level_selection.cpp    the level list and its video unlock
//   menu/vehicle_selection.cpp  the vehicle page, buying and video unlock
//   menu/monster_cars.cpp       the monster-car garage
//   menu/menu_rewards.cpp       rewarded-video grants, the channel reward, rating
//
// A page closes at once and the next one opens by a timed call, so for the
// delay between them no page is shown and currentPage still names the old one.
// Nothing cancels a pending timed call: two page operations in quick
// succession open both pages, and currentPage names the one opened last.
#include <string>
#include <vector>

#include "dialogs/video_pop_up.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ads/video_reward_host.h"
#include "dialogs/pop_up_host.h"
#include "dialogs/video_unlock_host.h"
#include "ui/music_host.h"
#include "ui/page_tween.h"

namespace curbside {

class LevelButtons;

class Menu : public cb::Component, public VideoUnlockHost, public PopUpHost, public MusicHost, public VideoRewardHost {
  CB_COMPONENT(Menu)
 public:
  Menu();

  // ---- what the pop-ups, the music switch and the ad facade ask of the menu (connected in Awake)
  int ShownVehicle() const override { return indexRallycar; }
  void WatchToUnlock() override { OnWatchToUnlockCar(); }
  void OpenStore() override { OnShop(); }
  void WatchForCoins() override { OnWatchToGetCoins(); }
  void FollowMusicSetting() override { CheckBgMusic(); }
  /// The menu acts on its own pending reward; the code is the level's.
  void VideoRewarded(int /*rewardType*/) override { OnCallBackVideo(); }

  // ---- process-wide
  /// The live menu; set when the object is created, empty once the menu scene is gone.
  static cb::Ref<Menu> instance;
  /// The monster car shown in the garage; kept across scene loads.
  static int monstercarindex;

  // ---- pages and labels (set in the scene)
  cb::Ref<PageTween> menuPage;
  cb::Ref<PageTween> settingPanel;
  cb::Ref<PageTween> storePage;
  cb::Ref<PageTween> levelSelectPage;
  cb::Ref<PageTween> playerselectionPage;
  cb::Ref<PageTween> unlockItem;
  cb::Ref<PageTween> lockItem;
  cb::Ref<PageTween> monstercarspage;
  cb::Ref<cb::GameObject> exitPage;
  cb::Ref<cb::GameObject> loadingPage;
  cb::Ref<cb::Text> loadingMsg;
  cb::Ref<cb::Text> coinsTxt;
  cb::Ref<cb::Text> levelsel;
  cb::Ref<cb::Text> monstercarselectcoins;
  cb::Ref<cb::AudioSource> bgSource;
  cb::Ref<VideoPopUp> videoPopUp;

  // ---- level selection
  cb::Ref<cb::RectTransform> contentLevelSelection;
  bool isSetAlready = false;
  cb::Ref<LevelButtons> CurrentlevelBtn;
  int levelToUnlock = 0;
  /// Rewarded videos that unlock each level (index = level number); the scene may store others.
  std::vector<int> levelWatchCount;

  // ---- vehicle selection
  std::vector<cb::Ref<cb::GameObject>> rallyCars;  // index = vehicle number
  std::vector<cb::Ref<cb::GameObject>> tapType;    // index = car mode
  int indexRallycar = 1;
  cb::Ref<cb::Text> priceText;
  cb::Ref<cb::Text> watchToUnlockCarNText;
  cb::Ref<cb::GameObject> messagePlayerUnlock;
  cb::Ref<cb::GameObject> cam;
  cb::Ref<cb::GameObject> defaultCar;
  /// Coin price of each vehicle (index = vehicle number).
  std::vector<int> price;
  /// Rewarded videos that unlock each vehicle (index = vehicle number).
  std::vector<int> watchNTime;

  // ---- monster cars
  std::vector<cb::Ref<cb::GameObject>> monstercars;
  std::vector<int> monstercarPriceVal;
  cb::Ref<cb::Text> monstercarPrice;
  cb::Ref<cb::GameObject> purchasebutton;
  cb::Ref<cb::GameObject> playbotton;
  cb::Ref<cb::GameObject> monstercarsgaragecam;
  cb::Ref<cb::GameObject> fadeobj;
  cb::Ref<cb::GameObject> monstercartutorilpage;

  // ---- rating
  cb::Ref<cb::GameObject> ratepopup;
  std::vector<cb::Ref<cb::GameObject>> fillstars;

  // ---- navigation and reward state
  /// "Menu", "Settings", "Shop", "LevelSelection", "PlayerSelection", "MonstercarSelection"; empty before the first
  /// page.
  std::string currentPage;
  /// The page the shop was opened from.
  std::string lastPage;
  /// Purpose of the pending rewarded video: "Level", "Car" or "Coins".
  std::string rewardFor;
  /// The same purpose as a number: 1 level, 2 vehicle, 3 coins, 0 none.
  int valReward = 0;
  /// Videos still required to unlock the vehicle shown.
  int watchCount_ = 0;
  /// Videos watched in this visit's level and vehicle unlock runs (back to 0 when a vehicle unlocks);
  /// unlocks go by each item's stored count.
  int watchCount = 0;
  /// The loading tips.
  std::vector<std::string> msg;

  // ---- lifecycle
  /// Takes the slot, clears the save-point load, writes the coin labels.
  void Awake() override;
  /// Music, coins, the first page (by "ComeFrom"), the car index and mode; clears "ComeFrom".
  void Start() override;
  /// The back key toggles the exit page.
  void Update() override;

  // ---- shell (menu.cpp)
  /// Writes the coin balance into the three coin labels.
  void UpdateCurrency();
  /// Loops the background music and enables it exactly when "Music" is "On".
  void CheckBgMusic();
  /// The click sound, when "Sound" is "On": a "ButtonClick" at the main camera that survives scene loads.
  void OnClick();
  /// Click; hides the main page; the level page opens 0.6 s later.
  void OnPlayAtMenu();
  /// Click; hides the main page; the settings open 0.25 s later.
  void OnSettingOpen();
  /// Click; hides the current page (main, level or vehicle page; others stay) and opens the shop 0.6 s later.
  void OnShop();
  /// Hides the shop and reopens the page it came from (nothing for any other page).
  void OnShopClose();
  /// Hides the level page; the main page opens 0.35 s later.
  void OnLevelSeletionClose();
  /// The in-page back control: closes the current page towards the one it came from.
  void HandleBackEvent();
  /// Hides the exit page.
  void HideExitPage();
  /// Quits the application.
  void OnQuit();
  // Placeholders the scene's buttons may name; they do nothing.
  void OnRate() {}
  void OnMoreGame() {}
  void OnLeaderBoard() {}
  void OnAchievements() {}
  void SignInGoogle() {}
  void SignInFacebook() {}
  void OnCallBackSignWithGoogle() { UpdateCurrency(); }
  void OnCallBackSignWithFacebook() {}
  void CallBackInvite() {}
  void OnShare() {}
  void TermsOfUse() {}
  void PrivacyPolicy() {}
  void ShowExitPage2() {}
  void CheckTap() {}
  void ButtonBuyCar() {}

  // ---- level selection (level_selection.cpp)
  /// A click on a level button: an unlocked level is chosen and the vehicle page follows
  /// after 0.65 s; a locked one asks for a rewarded video.
  void OnLevelClick(int levelNo, LevelButtons* lb);
  /// Completes a video unlock of levelToUnlock: refreshes every level button and says so.
  void CallBackUnlockLevelByVideo();

  // ---- vehicle selection (vehicle_selection.cpp)
  /// Click; shows the next vehicle, up to 17.
  void OnNextPlayer();
  /// Click; shows the previous vehicle, down to 1.
  void OnPrePlayer();
  /// Switches the car mode and shows the vehicle's lock state in it; the vehicle number stays.
  void OnTapCars(int mode);
  /// The vehicle number shown.
  int GetCurrentPlayerIndex() const { return indexRallycar; }
  /// Plays with the vehicle shown: stores it with car mode 1 and starts the loading sequence.
  void OnPlayAt_Player();
  /// Buys the vehicle shown when the balance covers its price.
  void BuyCarusingCoins();
  /// Starts the rewarded-video unlock of the vehicle shown and shows the waiting message.
  void OnWatchToUnlockCar();
  /// OnWatchToUnlockCar(); the count is not used.
  void UnlockUpgradeByVideo(int watCount);

  // ---- monster cars (monster_cars.cpp), reached by the garage's buttons
  /// Fades to the garage camera and opens the garage page (0.8 s later) on the monster car shown last.
  void OnMonstercars();
  /// Fades out of the garage; the vehicle page opens 0.6 s later.
  void DetweenMonstercarselection();
  /// The back operation of the garage: closes it and opens the vehicle page.
  void OnCarInMonsterselection();
  /// Shows the current monster car alone, its price, and the play button if unlocked or else the unlock button.
  void CheckMonstercarsDetials();
  /// Shows the next monster car, up to the last display object.
  void NextMonstercar();
  /// Shows the previous monster car, down to 1.
  void preMonstercar();
  /// Unlocks the current monster car when the balance reaches its price; the balance is kept.
  void Purchasemonstercar();
  /// Plays with an unlocked current monster car: stores car mode 3 and its number and starts the loading sequence.
  void PlayOnmonstercar();

  // ---- rewards and rating (menu_rewards.cpp), reached by buttons, the pop-up and the ads facade
  /// Click; asks for a video worth 500 coins (nothing without an ad controller).
  void OnWatchToGetCoins();
  /// Grants the pending rewarded video by valReward (called by the ads facade); nothing pending, nothing granted.
  void OnCallBackVideo();
  /// The same grants, chosen by rewardFor.
  void OnCallBackVideo2();
  /// Adds 1,000 coins for the channel subscription and says so.
  void CallBackOnYouTubeSubscripe();
  void FreeCredit() {}
  void YouTubeScribeClick() {}
  void SetAvailablityList() {}
  /// Back from the daily reward: re-opens the current page and refreshes the coin labels.
  void OnClaimDailyReward();
  /// Opens the rate pop-up.
  void ErrorLoadingRate();
  /// Lights stars 0 to val, stores the rated flag and closes the pop-up.
  void OnRateStar(int val);
  /// Closes the rate pop-up and stores the rated flag.
  void CloseRate();

 private:
  // ---- shell
  void TweenMenu();
  void DeTweenMenu();
  void TweenSettings();
  void DeTweenSettings();
  void OnSettingsClose();
  void TweenStore();
  void DeTweenStore();
  void DeTweenLevelSelection();
  void OnPlayerSelectionClose();
  void HandleExitPage();
  void ShowExitPage();
  void ShowBanner();
  void HideBanner();
  /// Shows the loading page with a tip, waits 4.5 s and loads "InGame".
  cb::Routine LoadGame();

  // ---- level selection
  void TweenLevelSelection();
  void SetPosition();

  // ---- vehicle selection
  void TweenPlayerSelection();
  void DeTweenPlayerSelection();
  void SetCarIndex();
  void SetCarMode();
  void CheckPlayerDetail();
  void SetPlayerButtons();
  void ShowTapType();

  // ---- monster cars
  void OnMonstercarSlectionClose();
  /// Waits out the fade, switches to the garage camera and shows the garage page.
  cb::Routine OpenMonstercarsRoutine();
  /// Hides the garage under the fade, switches back to the menu camera and opens the vehicle page.
  cb::Routine CloseMonstercarsRoutine();
  cb::RoutineHandle openMonstercarsRoutine{};

  // ---- rewards
  void ShowRewardVideo(int val);
  /// Asks for the next video of an unlock run half a second later.
  cb::Routine AskForNextVideo(int val);
  void GrantLevelVideo();
  void GrantCarVideo();
  void GrantCoinsVideo();
};

}  // namespace curbside
