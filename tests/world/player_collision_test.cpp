/*
 * Sends the car through a save point and then into an obstacle, and checks what is recorded and
 * where the next run begins. The record travels through GameData's static fields and the store,
 * which is how it survives the scene being loaded again. The tests move the car by placing it, so
 * each contact happens at a known spot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/ads_iap_bridge.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"
#include "world/player_collision.h"

namespace curbside::test {
namespace {

// Counts only lines whose whole text equals the argument; a longer line that contains it does not
// count.
int LogCount(const std::string& text) {
  const auto& h = cb::log::History();
  return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const cb::log::Line& l) { return l.text == text; }));
}

bool Near(cb::Vec3 a, cb::Vec3 b) { return glm::length(a - b) < 1e-3f; }

// The car carries the sensor; a save point stands across the road, turned.
class PlayerCollisionTest : public LevelTest {
 protected:
  static constexpr cb::Vec3 kSavePoint{10.f, 1.f, 25.f};

  // canSaveLoad is static, so a save made by an earlier test would carry over without the reset.
  // The scene hook is set before StartLevel so that the save point is part of the level, and the
  // sensor comes last because it needs the level's car.
  void SetUp() override {
    GameData::SetIscarControlstutorialShow("true");
    GameData::canSaveLoad = false;
    Counted("PickUp");
    reloadRebuilds = true;
    addToScene = [this] {
      cb::GameObject* sp = Volume("SavePoint1", kSavePoint, {6.f, 2.f, 2.f});
      sp->tag = "SavePoint";
      sp->transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
    };
    StartLevel();
    Sensor();
  }
  // Cars are built without the sensor: each level start fits one on the new car.
  void Sensor() { gm().player->AddComponent<PlayerCollision>(); }
  cb::GameObject& Car() { return *gm().player.get(); }
};

TEST_F(PlayerCollisionTest, ASavePointIsRecordedOnceAndSwitchedOff) {
  // Taken before the save point is used; its 30 degree turn makes a recorded rotation differ from
  // the default one.
  const cb::Quat turned = Obj("SavePoint1").transform().rotation();
  Run(0.5);
  EXPECT_FALSE(GameData::canSavePlayer());
  Place(Car(), {kSavePoint.x, 0.f, kSavePoint.z});
  Run(0.1);
  EXPECT_EQ(LogCount("SavePoint Saved"), 1);
  EXPECT_TRUE(GameData::canSaveLoad);
  EXPECT_TRUE(Near(GameData::savedposition, kSavePoint));
  // A quaternion and its negative are the same rotation, so the dot product of two equal turns may
  // be 1 or -1; hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(GameData::savedRotation, turned)), 1.f, 1e-5);
  EXPECT_EQ(cb::store::Current().GetString("CanSavedPlayer", ""), "true");
  EXPECT_FALSE(Obj("SavePoint1").activeSelf());
  EXPECT_EQ(made["PickUp"], 1);
  // Through the same place again: the save point is gone.
  Place(Car(), {kSavePoint.x, 0.f, kSavePoint.z + 20.f});
  Run(0.2);
  Place(Car(), {kSavePoint.x, 0.f, kSavePoint.z});
  Run(0.2);
  EXPECT_EQ(LogCount("SavePoint Saved"), 1);
  EXPECT_EQ(made["PickUp"], 1);
}

TEST_F(PlayerCollisionTest, AfterASavePointACrashOffersTheVideoThatRestartsThere) {
  Place(Car(), {kSavePoint.x, 0.f, kSavePoint.z});
  Run(0.2);
  cb::GameObject* rock = Volume("Rock", {kSavePoint.x, 1.f, kSavePoint.z + 15.f}, {4.f, 2.f, 2.f});
  rock->tag = "Obstacle";  // an obstacle trigger crashes the car as well
  Place(Car(), {kSavePoint.x, 0.f, kSavePoint.z + 15.f});
  Run(0.1);
  EXPECT_TRUE(gm().crashSound->isPlaying());
  // Leaves time for the page to open and grow to full size.
  Run(3.0);
  EXPECT_NEAR(Obj("SaveMeCrash").transform().localScale().x, 1.f, 1e-4) << "the crash page, not the failed page";
  EXPECT_FALSE(gm().isPageThere);

  gm().OnSaveMeCrash();
  // Called directly in place of a video that has been watched to its end; the restart hangs on
  // this call, after the player has chosen it.
  AdsIAPBridge::CallBackVideoWatched();
  engine.RunFrames(2);  // the scene loads and the new level starts
  ASSERT_TRUE(GameManager::instance);
  EXPECT_EQ(cb::store::Current().GetString("CanSavedPlayer", ""), "false") << "a new run passes its save points anew";
  const cb::Vec3 at = Car().transform().position();
  EXPECT_NEAR(at.x, kSavePoint.x, 1e-3);
  EXPECT_NEAR(at.z, kSavePoint.z, 1e-3);
  // The car is set down at 1 + 5 = 6 and may fall for a frame or two, so anything above 5.5
  // passes.
  EXPECT_GT(at.y, kSavePoint.y + 4.5f) << "5 units above the save point";
  EXPECT_NEAR(std::abs(glm::dot(Car().transform().rotation(), GameData::savedRotation)), 1.f, 1e-4);
  EXPECT_FALSE(gm().stopTimer);
}

}  // namespace
}  // namespace curbside::test
