/*
 * Builds the lucky boxes scene on a bare engine and checks that its objects refer to each other
 * correctly. The fixture loads the scene against an in-memory store before the test body starts.
 * The test then reads it through the GameManager instance and follows the parallel lists from a
 * box to its reveal and its reward. Nothing is tapped or pressed: the checks look at the scene at
 * rest.
 */
#include "scenes/lucky_boxes_scene.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/game_data.h"
#include "results/anim_events.h"
#include "results/exploder.h"
#include "results/lucky_reward.h"
#include "scenes/resources.h"
#include "scenes/scenes.h"

namespace curbside {
namespace {

class LuckyBoxesSceneTest : public ::testing::Test {
 protected:
  // The members are already constructed when this body runs, so the tween and physics systems
  // exist before the scene is built. The store and the resources are also set up before the load.
  LuckyBoxesSceneTest() {
    cb::log::SetEcho(false);
    cb::log::Clear();
    cb::store::SetCurrent(cb::Store::OpenInMemory());
    RegisterResources(engine);
    engine.RegisterScene(kLuckyBoxesScene, [this] { BuildLuckyBoxesScene(engine); });
    engine.RegisterScene("Menu", [] {});
    engine.LoadSceneNow(kLuckyBoxesScene);
    engine.RunFrames(1);
  }
  ~LuckyBoxesSceneTest() override {
    // This body runs before the members are destroyed, so the engine and its objects go away after
    // the current store has been reset.
    cb::store::SetCurrent(nullptr);
    cb::log::SetEcho(true);
  }
  // Dereferences the instance without a check, so the test asserts that it is set before the first
  // call.
  GameManager& gm() { return *GameManager::instance.get(); }

  cb::Engine engine;
  cb::TweenSystem tweens{engine};
  cb::PhysicsWorld physics;
};

TEST_F(LuckyBoxesSceneTest, ThreeBoxesInViewWithTheirRevealsAndAControllerThatRunsNoLevel) {
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(gm().enabled());
  engine.RunFor(2);
  EXPECT_TRUE(gm().stopTimer) << "no countdown";
  EXPECT_FALSE(GameData::IscarControlstutorialShow()) << "and no level start to store anything";
  EXPECT_FALSE(gm().canShowLuckyPanel);

  // The lists are indexed by box number: the loop reads entries 1 to 3 and entry 0 stays unread. A
  // wrong size ends the test here, which keeps the indexing below in range.
  ASSERT_EQ(gm().luckyBoxes.size(), 4u);
  ASSERT_EQ(gm().exploder.size(), 4u);
  ASSERT_EQ(gm().rewardNo.size(), 4u);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("box " + std::to_string(n));
    cb::GameObject* holder = gm().luckyBoxes[static_cast<std::size_t>(n)].get();
    auto boxes = holder->GetComponentsInChildren<exploder>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->rewardNo, n);
    EXPECT_GE(boxes[0]->debrisList.size(), 6u);
    EXPECT_TRUE(boxes[0]->gameObject().GetComponent<cb::SphereCollider>()->isTrigger()) << "what a tap lands on";
    EXPECT_TRUE(engine.HasResource(boxes[0]->particlesEmitter));
    for (auto& piece : boxes[0]->debrisList) EXPECT_TRUE(piece->GetComponent<cb::MeshRenderer>()->IsSeenByAnyCamera());
    cb::GameObject* reveal = gm().exploder[static_cast<std::size_t>(n)].get();
    EXPECT_FALSE(reveal->GetComponent<cb::Animator>()->enabled());
    const auto* hook = reveal->GetComponent<AnimEvents>();
    ASSERT_NE(hook, nullptr);
    // Compared by address: the reveal of box 2 must lead to the very object in rewardNo[2], not to
    // a neighbour's.
    EXPECT_EQ(hook->reward.get(), gm().rewardNo[static_cast<std::size_t>(n)].get());
    EXPECT_EQ(static_cast<bool>(hook->rewardtext), n == 3) << "box 3 has its message";
    EXPECT_FALSE(gm().rewardNo[static_cast<std::size_t>(n)]->activeSelf());
  }
  EXPECT_NE(cb::Camera::main(), nullptr);
  // The buttons of both outcomes wait hidden (the scenario presses them).
  ASSERT_EQ(gm().luckyBtns.size(), 1u);
  ASSERT_EQ(gm().unluckyBtns.size(), 2u);
  for (auto* list : {&gm().luckyBtns, &gm().unluckyBtns})
    for (auto& b : *list) {
      EXPECT_FALSE(b->activeSelf());
      EXPECT_NE(b->GetComponent<cb::Button>(), nullptr);
    }
  EXPECT_TRUE(gm().loadingPanel && gm().loadingMsg && gm().luckyPanel && gm().textForBetterThenNExtTime);

  auto* packs = engine.FindObjectOfType<LuckyReward>();
  ASSERT_NE(packs, nullptr);
  ASSERT_EQ(packs->rewardpack.size(), 3u);
  ASSERT_EQ(packs->coins.size(), 3u);
  for (auto& pack : packs->rewardpack)
    EXPECT_EQ(pack->GetComponent<cb::Animator>()->eventTarget.get(), &packs->gameObject())
        << "its opening reaches the game";
}

}  // namespace
}  // namespace curbside
