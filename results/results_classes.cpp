/*
 * Joins GameManager's events to its completion methods and asks for the class of each results
 * component. The joining sits in the initialiser of a local static, because a second += would
 * handle one win twice; the class requests run on every call.
 */
#include "results/results_classes.h"

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "results/anim_events.h"
#include "results/coin_handler.h"
#include "results/dollar_handler.h"
#include "results/exploder.h"
#include "results/level_reward.h"
#include "results/lucky_reward.h"

namespace curbside {

void RegisterResultsClasses() {
  // Once a process: the completion flow answers the level's events and joins its names.
  static const bool flowJoined = [] {
    cb::names::Extend<GameManager>(&GameManager::DescribeCompletion);
    GameManager::onWinEffect += [](GameManager& gm) { gm.LoadEffect(); };
    GameManager::onLevelWon += [](GameManager& gm) { gm.OnLevelCompleted(); };
    GameManager::onHomeAsked += [](GameManager& gm) { gm.OnHomeCom(); };
    // The code passes through unchanged; OnCallBackVideo ignores those it has no case for.
    GameManager::onVideoRewarded += [](GameManager& gm, int code) { gm.OnCallBackVideo(code); };
    return true;
  }();
  (void)flowJoined;
  AnimEvents::StaticClass();
  CoinHandler::StaticClass();
  DollarHandler::StaticClass();
  exploder::StaticClass();
  LevelReward::StaticClass();
  LuckyReward::StaticClass();
}

}  // namespace curbside
