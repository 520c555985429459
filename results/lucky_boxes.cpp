// The lucky-box panel of the level: the shuffle of the three boxes, what a tap
// reveals, and the two ways out.
#include <array>
#include <string>

#include "level/game_manager.h"
#include "level/level_tweens.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"
#include "results/anim_events.h"

namespace curbside {

namespace {

// Element n of a box-numbered array, or nullptr when it is missing or empty.
cb::GameObject* Box(const std::vector<cb::Ref<cb::GameObject>>& v, int n) {
  // The sign is tested before the cast, since a negative number cast to size_t would become a huge
  // index.
  return n >= 0 && static_cast<std::size_t>(n) < v.size() ? v[static_cast<std::size_t>(n)].get() : nullptr;
}

void SetAll(const std::vector<cb::Ref<cb::GameObject>>& v, bool on) {
  for (const auto& r : v)
    if (cb::GameObject* g = r.get()) g->SetActive(on);
}

// Relies on the animator being disabled until now: enabling it is what starts the reveal.
void PlayReveal(cb::GameObject* reveal) {
  if (!reveal) return;
  if (auto* anim = reveal->GetComponent<cb::Animator>()) anim->SetEnabled(true);
}

void SetLabel(const cb::Ref<cb::Text>& label, const char* text) {
  if (cb::Text* t = label.get()) t->text = text;
}

}  // namespace

void GameManager::SwipeTheLuckyBoxes() {
  // Boxes are numbered 1 to 3, so the list needs four elements; element 0 is not used here.
  if (luckyBoxes.size() < 4) return;
  std::array<cb::GameObject*, 3> box{luckyBoxes[1].get(), luckyBoxes[2].get(), luckyBoxes[3].get()};
  for (auto* b : box)
    if (!b) return;
  // All three places are copied before the first one is written, otherwise a box moved early would
  // pass on its new place.
  const cb::Vec3 p1 = box[0]->transform().localPosition();
  const cb::Vec3 p2 = box[1]->transform().localPosition();
  const cb::Vec3 p3 = box[2]->transform().localPosition();
  // Every order of the three places; k = 1 keeps them.
  const std::array<std::array<cb::Vec3, 3>, 6> orders{{
      {p1, p2, p3},
      {p2, p1, p3},
      {p3, p2, p1},
      {p3, p1, p2},
      {p1, p3, p2},
      {p2, p3, p1},
  }};
  // k counts from 1 and the table from 0, hence k - 1 below. For k = 4 the row is {p3, p1, p2}:
  // box 1 goes to the third place, box 2 to the first and box 3 to the second.
  const int k = cb::random::Range(1, 6);
  for (int i = 0; i < 3; ++i)
    box[static_cast<std::size_t>(i)]->transform().SetLocalPosition(
        orders[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)]);
}

// The result hangs on the box number, not on its place: box 3 loses wherever the shuffle put it,
// and the others win.
void GameManager::ShowRewards(int currentNo) {
  luckyNo = currentNo;
  PlayReveal(Box(exploder, currentNo));
  if (currentNo == 3) {
    if (cb::GameObject* reveal = Box(exploder, 3))
      if (auto* hook = reveal->GetComponent<AnimEvents>()) hook->reward = nullptr;
    if (cb::GameObject* picture = Box(rewardNo, 3)) picture->SetActive(false);
    StartRoutine(ShowLuckyReward());
    return;
  }
  lucky = true;
  // ShowReward picks its picture by val, while OnLucky uses luckyNo. A losing tap sets only
  // luckyNo.
  val = currentNo;
  SetLabel(textForBetterThenNExtTime, "LUCKY");
  for (int j = 1; j <= 3; ++j)
    if (j != currentNo)
      if (cb::GameObject* other = Box(luckyBoxes, j)) other->SetActive(false);
  SetAll(luckyBtns, true);
}

// Counted from the tap, the boxes open at 1.1, 1.65 and 2.2 s; the buttons and the label follow at
// 3.2 s, when all are open.
cb::Routine GameManager::ShowLuckyReward() {
  co_await cb::Wait(0.55f);
  for (int j = 1; j <= 3; ++j) {
    co_await cb::Wait(0.55f);
    PlayReveal(Box(exploder, j));  // the picked box plays already: enabling it again changes nothing
  }
  co_await cb::Wait(1.f);
  SetAll(unluckyBtns, true);
  SetLabel(textForBetterThenNExtTime, "UNLUCKY");
}

// Needs a winning ShowRewards first, because val names the picture to show.
void GameManager::ShowReward() {
  if (cb::GameObject* picture = Box(rewardNo, val))
    picture->SetActive(true);
  else
    cb::log::Info("reward picture of box " + std::to_string(val) + " is missing");
}

void GameManager::OnLucky() {
  level_tweens::ScaleTo(Box(rewardNo, luckyNo), 100.f, 3.f, cb::Ease::Linear, cb::TweenAxes::XYZ);
  level_tweens::MoveTo(titeLuckyPanel.get(), cb::Vec3(0.f, 470.f, 0.f), 1.f, cb::Ease::OutBounce, cb::TweenAxes::Y);
  level_tweens::MoveTo(bottomTextLuckyPanel.get(), cb::Vec3(0.f, -470.f, 0.f), 1.f, cb::Ease::OutBounce,
                       cb::TweenAxes::Y);
  // Both button sets go before LoadMenu starts, so they cannot be tapped while the tweens run.
  DisableLuckButtons();
  StartRoutine(LoadMenu());
}

// Shrinks the parent of each box, which takes everything inside it along; a box with no parent is
// left as it is.
void GameManager::OnUnlucky() {
  for (int j = 1; j <= 3; ++j)
    if (cb::GameObject* box = Box(luckyBoxes, j))
      if (cb::Transform* holder = box->transform().parent())
        level_tweens::ScaleTo(&holder->gameObject(), 0.f, 0.2f, cb::Ease::Linear, cb::TweenAxes::XYZ);
  StartRoutine(LoadMenu());
}

void GameManager::DisableLuckButtons() {
  SetAll(luckyBtns, false);
  SetAll(unluckyBtns, false);
}

}  // namespace curbside
