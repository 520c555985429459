// The names of GameManager's completion flow: the level-complete page and its tally,
// the after-level choices, the lucky boxes and the rewarded-video outcomes. Their bodies
// live in this folder, so their names join GameManager's when this library registers
// (RegisterResultsClasses); a program without results/ has the level's names only.
#include "level/game_manager.h"
#include "platform/core/class_builder.h"

void GameManager::DescribeCompletion(cb::ClassBuilder<GameManager>& c) {
  using G = GameManager;
  // level complete and score tally
  c.op("OnLevelCompleted", &G::OnLevelCompleted)
      .op("LoadEffect", &G::LoadEffect)
      .op("SetScore", &G::SetScore)
      .op("TweenLevelCompleted", &G::TweenLevelCompleted)
      .op("DeTweenLevelCompleted", &G::DeTweenLevelCompleted)
      .op("UnLockNextLevel", &G::UnLockNextLevel)
      .op("UpdateCurrency", &G::UpdateCurrency)
      .op("Scoring", &G::Scoring)
      .op("BestScoring", &G::BestScoring)
      .op("TotalScoring", &G::TotalScoring)
      .op("SubmitScoreToLead", &G::SubmitScoreToLead);
  // after-level choices and coin claims, lucky boxes
  c.op("OnPlayCom", &G::OnPlayCom)
      .op("OnNextLevel", &G::OnNextLevel)
      .op("OnRetryCom", &G::OnRetryCom)
      .op("OnHomeCom", &G::OnHomeCom)
      .op("OnClaim10Min", &G::OnClaim10Min)
      .op("XCoinsClaim", &G::XCoinsClaim)
      .op("ButtonSkipLevel", &G::ButtonSkipLevel)
      .op("CalimRewardCom", &G::CalimRewardCom)
      .op("CheckForLuckyPanelElseLoadMenu", &G::CheckForLuckyPanelElseLoadMenu)
      .op("AnimateCoins", &G::AnimateCoins)
      .op("SwipeTheLuckyBoxes", &G::SwipeTheLuckyBoxes)
      .op("ShowRewards", &G::ShowRewards)
      .op("ShowLuckyReward", &G::ShowLuckyReward)
      .op("ShowReward", &G::ShowReward)
      .op("OnLucky", &G::OnLucky)
      .op("OnUnlucky", &G::OnUnlucky)
      .op("OnUnlockyClaim", &G::OnUnlockyClaim)
      .op("ShowAgainToTryLuck", &G::ShowAgainToTryLuck)
      .op("DisableLuckButtons", &G::DisableLuckButtons);
  // rewarded-video outcomes
  c.op("OnCallBackVideo", &G::OnCallBackVideo)
      .op("OnWatchToGetCoins", &G::OnWatchToGetCoins)
      .op("Loadelevel", &G::Loadelevel)
      .op("FreeCredit", &G::FreeCredit)
      .op("YouTubeScribeClick", &G::YouTubeScribeClick)
      .op("SetAvailablityList", &G::SetAvailablityList)
      .op("CallBackOnYouTubeSubscripe", &G::CallBackOnYouTubeSubscripe)
      .op("OnStore", &G::OnStore)
      .op("ClouseStore", &G::ClouseStore);
}
