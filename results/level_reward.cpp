/*
 * Drives a looping light with a coroutine and turns the index it stops on into a multiplier, which
 * GameManager receives through a delayed call by name. The coroutine and the stop handler share
 * counter and stop, and the bar list and the value list are both read at counter, so they must
 * keep the same slot order.
 */
#include "results/level_reward.h"

#include <string>

#include "level/game_manager.h"
#include "platform/core/class_builder.h"
#include "platform/core/log.h"

namespace curbside {

CB_DEFINE_CLASS(LevelReward, cb::Component)
void LevelReward::Describe(cb::ClassBuilder<LevelReward>& c) {
  c.field("rewrdvalbar", &LevelReward::rewrdvalbar)
      .field("rewardval", &LevelReward::rewardval)
      .field("counter", &LevelReward::counter)
      .field("stop", &LevelReward::stop)
      .field("reward", &LevelReward::reward)
      .op("StopSetingReward", &LevelReward::StopSetingReward)
      .op("CheckReward", &LevelReward::CheckReward)
      .op("Countinue", &LevelReward::Countinue)
      .op("MoveHighlight", &LevelReward::MoveHighlight);
}

namespace {
void SetActive(const cb::Ref<cb::GameObject>& r, bool on) {
  if (cb::GameObject* g = r.get()) g->SetActive(on);
}
}  // namespace

void LevelReward::Start() { StartRoutine(MoveHighlight()); }

cb::Routine LevelReward::MoveHighlight() {
  // One step per pass; a stop during a step's waits lets that step finish.
  while (!stop) {
    // counter starts at 0 and moves first, so the first bar lit is number 1. With five bars, 4
    // becomes 5 and wraps to 0; an empty list keeps it at 0.
    if (++counter >= static_cast<int>(rewrdvalbar.size())) counter = 0;
    co_await cb::Wait(0.1f);
    for (const auto& bar : rewrdvalbar) SetActive(bar, false);
    if (static_cast<std::size_t>(counter) < rewrdvalbar.size())
      SetActive(rewrdvalbar[static_cast<std::size_t>(counter)], true);
    co_await cb::Wait(0.2f);
  }
}

void LevelReward::StopSetingReward() {
  // The loop tests this flag before it advances counter, so the index read by CheckReward cannot
  // move afterwards.
  stop = true;
  CheckReward();
}

void LevelReward::CheckReward() {
  const auto slot = static_cast<std::size_t>(counter);
  for (const auto& bar : rewrdvalbar) {
    SetActive(bar, false);
    if (slot < rewrdvalbar.size())
      if (cb::GameObject* chosen = rewrdvalbar[slot].get())
        if (cb::Transform* frame = chosen->transform().parent()) frame->SetLocalScale(cb::Vec3(1.2f));
    // A slot with no value leaves reward as it was.
    if (slot < rewardval.size()) reward = rewardval[slot];
    cb::log::Error("reward=" + std::to_string(reward));
    Invoke("Countinue", 1.f);
  }
}

void LevelReward::Countinue() {
  if (GameManager* gm = GameManager::instance.get()) gm->CalimRewardCom(reward);
}

}  // namespace curbside
