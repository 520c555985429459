// The lucky-box panel of the level: the shuffle of the three boxes.
#include <array>

#include "level/game_manager.h"
#include "platform/core/random.h"

void GameManager::SwipeTheLuckyBoxes() {
  if (luckyBoxes.size() < 4) return;
  std::array<cb::GameObject*, 3> box{luckyBoxes[1].get(), luckyBoxes[2].get(), luckyBoxes[3].get()};
  for (auto* b : box)
    if (!b) return;
  const cb::Vec3 p1 = box[0]->transform().localPosition;
  const cb::Vec3 p2 = box[1]->transform().localPosition;
  const cb::Vec3 p3 = box[2]->transform().localPosition;
  // Every order of the three places; k = 1 keeps them.
  const std::array<std::array<cb::Vec3, 3>, 6> orders{{
      {p1, p2, p3}, {p2, p1, p3}, {p3, p2, p1}, {p3, p1, p2}, {p1, p3, p2}, {p2, p3, p1},
  }};
  const int k = cb::random::Range(1, 6);
  for (int i = 0; i < 3; ++i) box[static_cast<std::size_t>(i)]->transform().localPosition = orders[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)];
}
