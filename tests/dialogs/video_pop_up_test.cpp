/*
 * Checks how VideoPopUp picks the number of videos, writes it into its sentence, and opens,
 * confirms and closes. The pop-up asks its host which vehicle is shown and passes the unlock
 * request on to it; a fake menu plays that part and records the calls. The tests set the host by
 * hand, because the fake connects itself only as a PopUpHost.
 */
#include "dialogs/video_pop_up.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_system.h"
#include "tests/dialogs/fake_menu.h"

namespace curbside {

namespace {

class VideoPopUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::log::SetEcho(false);
    cb::GameObject* obj = engine.CreateObject("VideoPopUp");
    obj->transform().SetLocalScale(cb::Vec3{0.f});
    pop = obj->AddComponent<VideoPopUp>();
    pop->msg = engine.CreateObject("Msg", obj)->AddComponent<cb::Text>();
    engine.RunFrames(1);
  }
  void TearDown() override { cb::log::SetEcho(true); }

  cb::Engine engine;
  cb::TweenSystem tweens{engine};
  VideoPopUp* pop = nullptr;
};

// With {3, 4, 6}, index 2 gives its own entry 6, while 7 and -1 lie outside and give the last
// entry, also 6. An empty list gives 5 whatever the index.
TEST_F(VideoPopUpTest, TheCountIsTheVehiclesEntryElseTheLastElseFive) {
  struct Case {
    std::vector<int> list;
    int index;
    int count;
  };
  const Case cases[] = {
      {{}, 1, 5}, {{}, 7, 5}, {{3, 4, 6}, 0, 3}, {{3, 4, 6}, 2, 6}, {{3, 4, 6}, 7, 6}, {{3, 4, 6}, -1, 6},
  };
  for (const Case& c : cases) {
    pop->nVideosToWatch = c.list;
    EXPECT_EQ(pop->GetNVideoCount(c.index), c.count) << c.list.size() << " entries, index " << c.index;
  }
}

TEST_F(VideoPopUpTest, TheSentenceNamesTheCountOfTheVehicleTheMenuShows) {
  auto* menu = engine.CreateObject("Menu")->AddComponent<fake::Menu>();
  pop->host = menu;
  // Index 7 lies outside both lists used below, so the sentence first shows the default 5 and then
  // the last entry, 6.
  menu->indexRallycar = 7;
  pop->ShowPopUp();
  EXPECT_EQ(pop->msg->text, "Watch 5 video to unlock this Bus");
  pop->nVideosToWatch = {3, 4, 6};
  pop->ShowPopUp();
  EXPECT_EQ(pop->msg->text, "Watch 6 video to unlock this Bus");
  // Each XTIME is replaced, not just the first; a sentence without one is shown as it stands.
  pop->upgradeUnlockStr = "XTIME videos, XTIME times";
  pop->ShowPopUp();
  EXPECT_EQ(pop->msg->text, "6 videos, 6 times");
  pop->upgradeUnlockStr = "Unlock with videos";
  pop->ShowPopUp();
  EXPECT_EQ(pop->msg->text, "Unlock with videos");
}

TEST_F(VideoPopUpTest, OpensAfterItsDelayAndOkStartsTheUnlockOnlyWithAMenu) {
  pop->ShowPopUp();
  engine.RunFrames(26);  // still within its 0.45 s delay
  EXPECT_EQ(pop->transform().localScale(), cb::Vec3{0.f});
  // 26 and 28 frames make 54, which is 0.9 s at 60 frames a second: the 0.45 s delay and then the
  // opening.
  engine.RunFrames(28);  // 0.9 s in all
  EXPECT_EQ(pop->transform().localScale(), cb::Vec3{1.f});
  pop->Ok();  // no menu: nothing, and no error
  for (const auto& l : cb::log::History()) EXPECT_NE(l.level, cb::log::Level::Error) << l.text;

  auto* menu = engine.CreateObject("Menu")->AddComponent<fake::Menu>();
  pop->host = menu;
  pop->Ok();
  EXPECT_EQ(menu->calls, std::vector<std::string>{"OnWatchToUnlockCar"});
  EXPECT_EQ(pop->transform().localScale(), cb::Vec3{1.f});  // it stays open
  pop->Close();
  engine.RunFor(0.35);
  EXPECT_EQ(pop->transform().localScale(), cb::Vec3{0.f});
}

}  // namespace

}  // namespace curbside
