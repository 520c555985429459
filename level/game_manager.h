#pragma once
// GameManager: the controller of the scene "InGame". It sets up the level and
// the chosen vehicle, holds every piece of in-level state and runs the
// countdown and the back key each frame. Its operations are defined one
// source file per concern, in the folder of the subsystem that owns them:
//   level/game_manager.cpp       level start, car, pause, leaving routines, direction sign
//   level/level_timer.cpp        the countdown and its beeps
//   level/parking.cpp            the bay check and the finish volume
//   level/crash.cpp              crash, second chance, level failed
//   level/driving_sound.cpp      steering modes, motor and brake sound
//   results/level_complete.cpp   the level-complete page and its score tally
//   results/after_level.cpp      next level, retry, home, coin claims
//   results/lucky_boxes.cpp      the lucky-box panel
//   results/video_outcomes.cpp   rewarded-video outcomes, the store page
#include <array>
#include <string>
#include <vector>

#include "ads/video_reward_host.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "level/level_view.h"
#include "progress/loading_tips.h"

namespace cb {
class AudioSource;
class Canvas;
class Image;
class RawImage;
class Text;
}  // namespace cb

namespace curbside {

class GameManager : public cb::Component, public VideoRewardHost {
  CB_COMPONENT(GameManager)
 public:
  static cb::Ref<GameManager> instance;
  /// An earned rewarded video, handed over by the ad facade (connected where `instance` is
  /// taken); the grants are the completion flow's (onVideoRewarded).
  void VideoRewarded(int rewardType) override { onVideoRewarded.Invoke(*this, rewardType); }

  // ---- what the level raises; the completion flow (results/) subscribes when it registers ----
  /// The car has rested in the bay for its count: the completion effect plays.
  static cb::Signal<GameManager&> onWinEffect;
  /// The level is won (parked, or the finish crossed): the level-complete page follows.
  static cb::Signal<GameManager&> onLevelWon;
  /// The back key while an after-level page shows: the player asks to go home.
  static cb::Signal<GameManager&> onHomeAsked;
  /// The ad facade reports an earned rewarded video with its reward code: OnCallBackVideo grants it.
  static cb::Signal<GameManager&, int> onVideoRewarded;
  /// The names of the completion flow's operations, defined in results/ (completion_names.cpp).
  static void DescribeCompletion(cb::ClassBuilder<GameManager>& c);

  // ---- set-up, pages and shared state ----
  cb::Ref<cb::GameObject> canvasPages;
  std::vector<cb::Ref<cb::GameObject>> Levels;  // level roots by level number (entry 0 unused)
  std::vector<cb::Ref<cb::GameObject>> carPos;  // start placements by level number
  // Vehicle prototypes: names of resources that build a car, by vehicle number.
  std::vector<std::string> rally;
  std::vector<std::string> retro;
  std::vector<std::string> monstercar;
  cb::Ref<cb::GameObject> player;
  std::string skybox1 = "skybox1";
  std::string skybox2 = "skybox2";
  cb::Ref<cb::GameObject> carControlstutorialpage;
  cb::Ref<cb::Canvas> controlscanves;
  cb::Ref<cb::GameObject> pausePanel;
  std::vector<cb::Ref<cb::Image>> InGameContent;
  std::vector<cb::Ref<cb::Image>> ingameImages;
  cb::Ref<cb::RawImage> directionImage;
  std::vector<std::string> dImage;  // direction pictures (texture names) by direction number
  cb::Ref<cb::GameObject> loadingPanel;
  cb::Ref<cb::Text> loadingMsg;
  std::array<std::string, kLoadingTipCount> msg = LoadingTips();
  bool isPageThere = false;

  // ---- countdown ----
  float _startTime = 0;
  bool stopTimer = true;
  float levelTime = 60;
  float currentTime = 0;
  cb::Ref<cb::Text> timerText;
  cb::RoutineHandle beapCouritne;
  bool isStartedBeap = false;

  // ---- parking ----
  bool isFront = false;
  bool isback = false;
  bool isMiddle = false;
  bool isStay = false;
  cb::Ref<cb::Image> parkingImage;
  cb::RoutineHandle parkingRoutine;

  // ---- crash, second chance, failure ----
  cb::Ref<cb::GameObject> saveMePanel;
  cb::Ref<cb::GameObject> saveMeCrash;
  cb::Ref<cb::GameObject> closeBtnSM;
  cb::Ref<cb::GameObject> levelFailedObj;
  cb::Ref<cb::AudioSource> crashSound;
  cb::Ref<cb::GameObject> startCarSound;
  /// The line on the level-failed page that says why ("You hit a barrier", "Time is up").
  cb::Ref<cb::Text> failReasonText;
  /// How fast (m/s) the car met the obstacle, told by the crash sensors just before
  /// LevelFailedByCrash(); 0: not known, the car's own speed is taken.
  float impactSpeed = 0.f;

  // ---- driving controls and engine sound ----
  cb::Ref<cb::GameObject> brakeNormal;
  cb::Ref<cb::GameObject> steeringBtn;
  cb::Ref<cb::GameObject> accelBtn;
  cb::Ref<cb::GameObject> arrowBtn;
  cb::Ref<cb::AudioSource> brakeSource;
  cb::Ref<cb::AudioSource> acceleration;
  cb::RoutineHandle accelRoutine;

  // ---- level complete and score tally ----
  cb::Ref<cb::GameObject> LevelCompletedPanel;
  cb::Ref<cb::GameObject> levelcleared;
  cb::Ref<cb::GameObject> gamewin;
  cb::Ref<cb::GameObject> ratebyWin;
  cb::Ref<cb::GameObject> blackFadeCom;
  std::string fireEffectPref;  // resource name of the completion effect
  cb::Ref<cb::GameObject> bottomContent;
  cb::Ref<cb::Text> scoreTxt;
  cb::Ref<cb::Text> scoreBorderTxt;
  cb::Ref<cb::Text> levelbestTxt;
  cb::Ref<cb::Text> levelbestborderTxt;
  cb::Ref<cb::Text> totalTxt;
  cb::Ref<cb::Text> totalborderTxt;
  std::vector<cb::Ref<cb::GameObject>> stars;
  int animatedScore = 0;
  int animatedBestScore = 0;
  int animatedTotalScore = 0;
  cb::Ref<cb::GameObject> finishBadge;

  // ---- after-level choices and coin claims ----
  bool done = false;
  bool canShowLuckyPanel = false;
  int valRewradCom = 0;
  cb::Ref<cb::GameObject> minutesRewards;
  cb::Ref<cb::GameObject> coinsAnimationPack;
  cb::Ref<cb::Text> levlcomcoins;

  // ---- lucky boxes ----
  cb::Ref<cb::GameObject> luckyPanel;
  cb::Ref<cb::GameObject> titeLuckyPanel;
  cb::Ref<cb::GameObject> bottomTextLuckyPanel;
  std::vector<cb::Ref<cb::GameObject>> rewardNo;
  std::vector<cb::Ref<cb::GameObject>> luckyBoxes;
  std::vector<cb::Ref<cb::GameObject>> exploder;
  std::vector<cb::Ref<cb::GameObject>> luckyBtns;
  std::vector<cb::Ref<cb::GameObject>> unluckyBtns;
  int luckyNo = 0;
  int val = 0;
  bool lucky = false;
  cb::Ref<cb::Text> textForBetterThenNExtTime;

  // ---- rewarded-video outcomes ----
  std::string rewardFor;
  int reward = 0;
  cb::Ref<cb::GameObject> storepage;  // the store page (a PageTween page)

  // ---- level controller ----
  /// What the level shows the player now (its page or stage, time driven, score).
  LevelView View() const;
  void Start() override;
  void Update() override;
  /// Going to the background marks the level to open its pause page when play comes back.
  void OnApplicationPause(bool paused) override;
  void StartGame();
  void OKOnTutorialcontrols();
  void SetCar();
  void SetSkyBox();
  void ShowDirection(int d);
  void OnPauseBtn();
  void OnHidePause();
  void OnHomePause();
  void OnRetryPause();
  void OnSwitchCamera();
  void OnLeaderBoard() {}
  void OnAchievements() {}
  void OnShare() {}
  void OnMoreGame() {}
  void OnRateByWin() {}
  void OnRateNormal() {}

  // ---- countdown (level/level_timer.cpp) ----
  void StartTimer();

  // ---- driving controls and engine sound (level/driving_sound.cpp) ----
  void CheckControl(int index);
  void ChangeController(int index);
  void Accelerat();
  void OnReleaseAccel();
  void OnBrake();

  // ---- parking and finish (level/parking.cpp) ----
  void OnPark(std::string currentCol);
  void OnNotPark(std::string currentCol);
  void OnParkGear();
  void StopParking();
  void OnFinished();
  void StopCar();

  // ---- level complete and score tally (results/level_complete.cpp) ----
  void OnLevelCompleted();
  void LoadEffect();
  void SetScore();
  void TweenLevelCompleted();
  void DeTweenLevelCompleted();
  void UnLockNextLevel();
  void UpdateCurrency();
  void SubmitScoreToLead() {}

  // ---- after-level choices (results/after_level.cpp) ----
  void OnPlayCom();
  void OnNextLevel();
  void OnRetryCom();
  void OnHomeCom();
  void OnClaim10Min();
  void XCoinsClaim();
  void ButtonSkipLevel();
  void CalimRewardCom(int rewardval);
  void CheckForLuckyPanelElseLoadMenu();
  cb::Routine AnimateCoins();

  // ---- lucky boxes (results/lucky_boxes.cpp) ----
  /// Shuffles the places of boxes 1 to 3 (one of the six orders, at random).
  void SwipeTheLuckyBoxes();
  /// Box currentNo was tapped: its reveal plays; boxes 1 and 2 are lucky, box 3 opens all three in turn.
  void ShowRewards(int currentNo);
  /// The reveal of a lucky pick has opened: the picked box's reward picture shows.
  void ShowReward();
  /// The button after a lucky pick: the reward grows, the texts leave, back to the menu.
  void OnLucky();
  /// The button after an unlucky pick: the boxes shrink away, back to the menu.
  void OnUnlucky();
  void OnUnlockyClaim() {}
  void ShowAgainToTryLuck() {}
  /// Hides the buttons of both outcomes.
  void DisableLuckButtons();

  // ---- rewarded-video outcomes (results/video_outcomes.cpp) ----
  /// An earned rewarded video: grants reward code 4 to 9 (other codes do nothing).
  void OnCallBackVideo(int rewardCode);
  /// Asks for the coin-gift video (reward code 5).
  void OnWatchToGetCoins();
  /// Shows the loading page with a random hint and loads "InGame" at once.
  void Loadelevel();
  void FreeCredit() {}
  void YouTubeScribeClick() {}
  void SetAvailablityList() {}
  /// The channel subscription confirmed: 1000 coins, then the pop-up's message when there is a pop-up.
  void CallBackOnYouTubeSubscripe();
  /// Shows the store page.
  void OnStore();
  /// Hides the store page.
  void ClouseStore();

  // ---- crash, second chance, failure (level/crash.cpp) ----
  void LevelFailedByCrash();
  void TweenSaveMeCrash();
  void DeTweenSaveMeCrash();
  void OnSaveMeCrash();
  void OnCancleSaveMeCrash();
  void OnSaveMeCallBackContinue();
  void OnUseCoinsToContinue();
  void OnWatchToContinue();
  void SaveFor20Sec();
  void OnCloseSaveMe();
  void ShowLevelFailed();
  void OnRetryFail();
  void OnHomeFail();

 private:
  // countdown
  void SetTimer();
  void TimerHandler();
  void BeamFiveSecond();
  cb::Routine BeapNow();
  void OnSaveMe();
  // The countdown's text for the whole second it was last written out for ("1:05").
  int clockMinutes_ = -1, clockSeconds_ = -1;
  char clock_[16] = {};
  std::size_t clockLength_ = 0;
  // crash: the hit felt, louder, lower and a harder shake the faster it came
  void FeelCrash();
  bool lostToTime_ = false;  // the last loss was the countdown's, not a crash
  // motor sound
  cb::Routine RampMotorVolume(float step);
  // parking
  cb::Routine CheckForParking();
  cb::Routine LoadLevelCompleteWithEffect();
  // lucky boxes: the reveal of all three boxes after an unlucky pick
  cb::Routine ShowLuckyReward();
  // score tally
  cb::Routine Scoring();
  cb::Routine BestScoring();
  cb::Routine TotalScoring();

  void OnClick();
  void HideAllInGameContent();
  void ShowAllInGameContent();
  void CheckSound();
  void ShowBanner();
  void HideBanner();
  void ShowGPlus() {}
  void HideGPlus() {}
  void ShowCBannerAd() {}
  void SendDataToGoogle() {}
  void ChangeCBannerPos(int /*type*/) {}
  void CheckExtraComponentToActive() {}
  cb::Routine LoadLevelAgain();
  cb::Routine LoadMenu();
  void ShowLoadingPage();
  void FollowPlayer();  // the vehicle package's camera follows the car in play
  /// Whether the level is in play: the countdown runs and neither the tutorial nor the loading page is up.
  bool InPlay() const;
  bool pauseWhenBack_ = false;  // the application went to the background since the last frame
};

}  // namespace curbside
