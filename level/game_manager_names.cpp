// The names of GameManager that buttons, timed calls, routines and scripts reach.
#include "level/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace curbside {

// The strings are the lookup keys and the member pointers are what they reach, so renaming a C++
// member leaves its key working, while changing a key breaks callers that use the old text; odd
// spellings such as "beapCouritne" and "OnCancleSaveMeCrash" have to stay as they are. Each
// required() marks the field just before it, for example canvasPages or pausePanel, so a new field
// must not be slipped in between the two. The three routine handles are exposed as properties that
// read true when the handle's id is nonzero, which shows a stored handle without giving it away.
// BeapNow is itself a routine, registered beside plain methods.
CB_DEFINE_CLASS(GameManager, cb::Component)
void GameManager::Describe(cb::ClassBuilder<GameManager>& c) {
  using G = GameManager;
  // set-up, pages and shared state
  c.field("instance", &G::instance)
      .field("canvasPages", &G::canvasPages)
      .required()
      .field("Levels", &G::Levels)
      .field("carPos", &G::carPos)
      .field("rally", &G::rally)
      .field("retro", &G::retro)
      .field("monstercar", &G::monstercar)
      .field("player", &G::player)
      .field("skybox1", &G::skybox1)
      .field("skybox2", &G::skybox2)
      .field("carControlstutorialpage", &G::carControlstutorialpage)
      .field("controlscanves", &G::controlscanves)
      .field("pausePanel", &G::pausePanel)
      .required()
      .field("InGameContent", &G::InGameContent)
      .field("ingameImages", &G::ingameImages)
      .field("directionImage", &G::directionImage)
      .field("dImage", &G::dImage)
      .field("loadingPanel", &G::loadingPanel)
      .required()
      .field("loadingMsg", &G::loadingMsg)
      .field("msg", &G::msg)
      .field("isPageThere", &G::isPageThere);
  // countdown
  c.field("_startTime", &G::_startTime)
      .field("stopTimer", &G::stopTimer)
      .field("levelTime", &G::levelTime)
      .field("currentTime", &G::currentTime)
      .field("timerText", &G::timerText)
      .field("isStartedBeap", &G::isStartedBeap)
      .property("beapCouritne", [](const G& g) { return g.beapCouritne.id != 0; });
  // parking
  c.field("isFront", &G::isFront)
      .field("isback", &G::isback)
      .field("isMiddle", &G::isMiddle)
      .field("isStay", &G::isStay)
      .field("parkingImage", &G::parkingImage)
      .required()
      .property("parkingRoutine", [](const G& g) { return g.parkingRoutine.id != 0; });
  // crash, second chance, failure
  c.field("saveMePanel", &G::saveMePanel)
      .field("saveMeCrash", &G::saveMeCrash)
      .field("closeBtnSM", &G::closeBtnSM)
      .field("levelFailedObj", &G::levelFailedObj)
      .required()
      .field("crashSound", &G::crashSound)
      .field("failReasonText", &G::failReasonText)
      .field("impactSpeed", &G::impactSpeed)
      .field("startCarSound", &G::startCarSound);
  // driving controls and engine sound
  c.field("brakeNormal", &G::brakeNormal)
      .field("steeringBtn", &G::steeringBtn)
      .field("accelBtn", &G::accelBtn)
      .field("arrowBtn", &G::arrowBtn)
      .field("brakeSource", &G::brakeSource)
      .field("acceleration", &G::acceleration)
      .property("accelRoutine", [](const G& g) { return g.accelRoutine.id != 0; });
  // level complete and score tally
  c.field("LevelCompletedPanel", &G::LevelCompletedPanel)
      .required()
      .field("levelcleared", &G::levelcleared)
      .field("gamewin", &G::gamewin)
      .field("ratebyWin", &G::ratebyWin)
      .field("blackFadeCom", &G::blackFadeCom)
      .field("fireEffectPref", &G::fireEffectPref)
      .field("bottomContent", &G::bottomContent)
      .field("scoreTxt", &G::scoreTxt)
      .field("scoreBorderTxt", &G::scoreBorderTxt)
      .field("levelbestTxt", &G::levelbestTxt)
      .field("levelbestborderTxt", &G::levelbestborderTxt)
      .field("totalTxt", &G::totalTxt)
      .field("totalborderTxt", &G::totalborderTxt)
      .field("stars", &G::stars)
      .field("animatedScore", &G::animatedScore)
      .field("animatedBestScore", &G::animatedBestScore)
      .field("animatedTotalScore", &G::animatedTotalScore)
      .field("finishBadge", &G::finishBadge);
  // after-level choices and coin claims
  c.field("done", &G::done)
      .field("canShowLuckyPanel", &G::canShowLuckyPanel)
      .field("valRewradCom", &G::valRewradCom)
      .field("minutesRewards", &G::minutesRewards)
      .field("coinsAnimationPack", &G::coinsAnimationPack)
      .field("levlcomcoins", &G::levlcomcoins);
  // lucky boxes
  c.field("luckyPanel", &G::luckyPanel)
      .field("titeLuckyPanel", &G::titeLuckyPanel)
      .field("bottomTextLuckyPanel", &G::bottomTextLuckyPanel)
      .field("rewardNo", &G::rewardNo)
      .field("luckyBoxes", &G::luckyBoxes)
      .field("exploder", &G::exploder)
      .field("luckyBtns", &G::luckyBtns)
      .field("unluckyBtns", &G::unluckyBtns)
      .field("luckyNo", &G::luckyNo)
      .field("val", &G::val)
      .field("lucky", &G::lucky)
      .field("textForBetterThenNExtTime", &G::textForBetterThenNExtTime);
  // rewarded-video outcomes
  c.field("rewardFor", &G::rewardFor).field("reward", &G::reward).field("storepage", &G::storepage);

  // level controller
  c.op("StartGame", &G::StartGame)
      .op("OKOnTutorialcontrols", &G::OKOnTutorialcontrols)
      .op("SetCar", &G::SetCar)
      .op("SetSkyBox", &G::SetSkyBox)
      .op("ShowDirection", &G::ShowDirection)
      .op("OnPauseBtn", &G::OnPauseBtn)
      .op("OnHidePause", &G::OnHidePause)
      .op("OnHomePause", &G::OnHomePause)
      .op("OnRetryPause", &G::OnRetryPause)
      .op("OnSwitchCamera", &G::OnSwitchCamera)
      .op("OnLeaderBoard", &G::OnLeaderBoard)
      .op("OnAchievements", &G::OnAchievements)
      .op("OnShare", &G::OnShare)
      .op("OnMoreGame", &G::OnMoreGame)
      .op("OnRateByWin", &G::OnRateByWin)
      .op("OnRateNormal", &G::OnRateNormal)
      .op("OnClick", &G::OnClick)
      .op("HideAllInGameContent", &G::HideAllInGameContent)
      .op("ShowAllInGameContent", &G::ShowAllInGameContent)
      .op("CheckSound", &G::CheckSound)
      .op("ShowBanner", &G::ShowBanner)
      .op("HideBanner", &G::HideBanner)
      .op("ShowGPlus", &G::ShowGPlus)
      .op("HideGPlus", &G::HideGPlus)
      .op("ShowCBannerAd", &G::ShowCBannerAd)
      .op("SendDataToGoogle", &G::SendDataToGoogle)
      .op("ChangeCBannerPos", &G::ChangeCBannerPos)
      .op("CheckExtraComponentToActive", &G::CheckExtraComponentToActive)
      .op("LoadLevelAgain", &G::LoadLevelAgain)
      .op("LoadMenu", &G::LoadMenu);
  // countdown
  c.op("SetTimer", &G::SetTimer)
      .op("StartTimer", &G::StartTimer)
      .op("TimerHandler", &G::TimerHandler)
      .op("BeamFiveSecond", &G::BeamFiveSecond)
      .op("BeapNow", &G::BeapNow);
  // driving controls and engine sound
  c.op("CheckControl", &G::CheckControl)
      .op("ChangeController", &G::ChangeController)
      .op("Accelerat", &G::Accelerat)
      .op("OnReleaseAccel", &G::OnReleaseAccel)
      .op("OnBrake", &G::OnBrake);
  // parking and finish
  c.op("OnPark", &G::OnPark)
      .op("OnNotPark", &G::OnNotPark)
      .op("OnParkGear", &G::OnParkGear)
      .op("StopParking", &G::StopParking)
      .op("OnFinished", &G::OnFinished)
      .op("StopCar", &G::StopCar)
      .op("CheckForParking", &G::CheckForParking)
      .op("LoadLevelCompleteWithEffect", &G::LoadLevelCompleteWithEffect);
  // crash, second chance, failure
  c.op("LevelFailedByCrash", &G::LevelFailedByCrash)
      .op("OnSaveMe", &G::OnSaveMe)
      .op("TweenSaveMeCrash", &G::TweenSaveMeCrash)
      .op("DeTweenSaveMeCrash", &G::DeTweenSaveMeCrash)
      .op("OnSaveMeCrash", &G::OnSaveMeCrash)
      .op("OnCancleSaveMeCrash", &G::OnCancleSaveMeCrash)
      .op("OnSaveMeCallBackContinue", &G::OnSaveMeCallBackContinue)
      .op("OnUseCoinsToContinue", &G::OnUseCoinsToContinue)
      .op("OnWatchToContinue", &G::OnWatchToContinue)
      .op("SaveFor20Sec", &G::SaveFor20Sec)
      .op("OnCloseSaveMe", &G::OnCloseSaveMe)
      .op("ShowLevelFailed", &G::ShowLevelFailed)
      .op("OnRetryFail", &G::OnRetryFail)
      .op("OnHomeFail", &G::OnHomeFail);
}

}  // namespace curbside
