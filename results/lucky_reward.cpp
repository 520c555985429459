/*
 * Draws the losing pack at the tap, sets the label and then reveals the coins by index in a
 * coroutine. OnRewardpackClick has to come first, as rewardope and OpenTherreward read the two
 * numbers it stores. Packs and coins share one index, and a missing entry is skipped.
 */
#include "results/lucky_reward.h"

#include "platform/anim/animator.h"
#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"

namespace curbside {

CB_DEFINE_CLASS(LuckyReward, cb::Component)
void LuckyReward::Describe(cb::ClassBuilder<LuckyReward>& c) {
  c.field("rewardpack", &LuckyReward::rewardpack)
      .field("coins", &LuckyReward::coins)
      .field("rewardtext", &LuckyReward::rewardtext)
      .field("messgetext", &LuckyReward::messgetext)
      .field("unluckyval", &LuckyReward::unluckyval)
      .field("selectreward", &LuckyReward::selectreward)
      .op("OnRewardpackClick", &LuckyReward::OnRewardpackClick)
      .op("rewardope", &LuckyReward::rewardope)
      .op("OpenTherreward", &LuckyReward::OpenTherreward);
}

namespace {

cb::GameObject* At(const std::vector<cb::Ref<cb::GameObject>>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)].get() : nullptr;
}

void Open(cb::GameObject* pack) {
  if (!pack) return;
  if (auto* anim = pack->GetComponent<cb::Animator>()) anim->SetEnabled(true);
}

void Show(cb::GameObject* picture, bool on) {
  if (picture) picture->SetActive(on);
}

}  // namespace

void LuckyReward::OnRewardpackClick(int val) {
  // Drawn afresh at each tap, before the comparison: for pack 2, a draw of 2 gives UNLUCKY and a
  // draw of 1 gives LUCKY.
  unluckyval = cb::random::Range(1, 2);
  Open(At(rewardpack, val));
  selectreward = val;
  if (!coins.empty()) Show(At(coins, unluckyval), false);
  cb::Text* label = rewardtext.get();
  if (val == unluckyval) {
    if (label) label->text = "UNLUCKY";
  } else {
    cb::log::Info("lucky");
    if (label) label->text = "LUCKY";
  }
}

void LuckyReward::rewardope() {
  if (selectreward != unluckyval) Show(At(coins, selectreward), true);
  if (cb::Text* t = messgetext.get()) t->text = "watch video to try again";
  StartRoutine(OpenTherreward());
}

// Each index takes a full second, the tapped one too: with three packs the openings fall at 0.5,
// 1.5 and 2.5 s and the coins at 1, 2 and 3 s.
cb::Routine LuckyReward::OpenTherreward() {
  for (int index = 0; index < static_cast<int>(coins.size()); ++index) {
    co_await cb::Wait(0.5f);
    // The tapped pack was opened by the tap itself.
    if (index != selectreward) Open(At(rewardpack, index));
    co_await cb::Wait(0.5f);
    if (index != unluckyval) Show(At(coins, index), true);
  }
}

}  // namespace curbside
