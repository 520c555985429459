/*
 * Builds the real level scene from the loaded cars and courses and checks that its parts are
 * present, wired together and in the right state. The fixture registers the resources and scenes,
 * and Start stores a level number, loads the scene and runs a frame, after which tests reach the
 * parts through GameManager::instance or by object name. Some tests only inspect what was built;
 * others send messages, press buttons or feed scripted input and let the engine run until the
 * effect shows. The last test lays out the controls and pages at several screen shapes.
 */
#include "scenes/in_game_scene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/pop_up_manager.h"
#include "level/direction_handler.h"
#include "level/game_manager.h"
#include "level/gear_manager.h"
#include "level/hit_detector.h"
#include "level/mobile_drive_buttons.h"
#include "level/on_finished.h"
#include "level/parking_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/vehicle/steering_wheel_widget.h"
#include "platform/vehicle/press_widget.h"
#include "progress/game_data.h"
#include "scenes/course_builder.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/prop_attachers.h"
#include "scenes/resources.h"
#include "platform/physics/nav_agent.h"
#include "results/coin_handler.h"
#include "results/dollar_handler.h"
#include "results/level_reward.h"
#include "ads/ads_iap_bridge.h"
#include "world/button_controller.h"
#include "world/player_collision.h"
#include "world/simple_ai.h"
#include "world/trigger_move_ai.h"
#include "app/game_host.h"
#include "tests/register_classes.h"

namespace curbside {
namespace {

// Each test gets its own engine and its own progress file, while the log, the current store, the
// time scale and the course and car tables are shared by the whole process and are set or loaded
// again by the constructor.
class InGameSceneTest : public ::testing::Test {
 protected:
  InGameSceneTest() {
    cb::log::SetEcho(false);
    cb::log::Clear();
    // The process id and the test's name keep tests that run side by side out of each other's
    // directory. Anything left there under the same name is removed first, so that progress starts
    // empty.
    dir = std::filesystem::temp_directory_path() / ("scenes-test-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    cb::store::SetCurrent(cb::Store::Open((dir / "progress.db").string()));
    std::string error;
    EXPECT_TRUE(LoadGameCars(error)) << error;
    EXPECT_TRUE(LoadGameCourses(error)) << error;
    RegisterResources(engine);
    RegisterLevelResources(engine, GameCars());
    engine.RegisterScene("InGame", [this] { BuildInGameScene(engine); });
    // An empty Menu gives buttons that leave the level a scene to go to.
    engine.RegisterScene("Menu", [] {});
    // The time scale is static, so a test that presses pause could otherwise leave the next one
    // with a stopped clock.
    cb::Time::SetTimeScale(1.f);
  }
  ~InGameSceneTest() override {
    // The store is let go before its directory is deleted, so that the database file is not
    // removed from under the current store.
    cb::store::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
    cb::log::SetEcho(true);
  }

  // Builds the level scene for `level` as a returning player (no tutorial) and runs its first frame.
  void Start(int level, bool tutorialSeen = true) {
    // The level number and the tutorial flag are written before the scene loads, because the
    // builder and the controller read them while starting. Start may be called again within a
    // test; that loads the scene anew, so object pointers taken earlier must not be used
    // afterwards. The final assertion leaves only this helper when it fails, not the test that
    // called it.
    GameData::SetLevel(level);
    if (tutorialSeen) GameData::SetIscarControlstutorialShow("true");
    engine.LoadSceneNow("InGame");
    engine.RunFrames(1);
    ASSERT_TRUE(GameManager::instance);
  }
  // Needs a live controller, so it may be used only after Start has succeeded.
  GameManager& gm() { return *GameManager::instance.get(); }
  cb::GameObject* Find(const char* name) { return engine.Find(name); }
  // The number must be that of a loaded course, as the result of Find is dereferenced unchecked.
  const Course& CourseOf(int level) { return *GameCourses().Find(level); }
  int CountTagged(const char* tag) { return static_cast<int>(engine.FindAllWithTag(tag).size()); }

  std::filesystem::path dir;
  // The tween and input systems hold on to the engine they are given, and the input system also
  // takes the scripted backend. Members are built from top to bottom and destroyed in reverse, so
  // both must stay declared ahead of their users.
  cb::Engine engine;
  cb::TweenSystem tweens{engine};
  cb::ScriptedInputBackend input;
  cb::InputSystem inputSystem{engine, input};
  cb::PhysicsWorld physics;
};

TEST_F(InGameSceneTest, TwentyCoursesWaitAndOnlyTheStoredOneIsActive) {
  Start(7);
  // Twenty courses plus the unused slot 0, which lets a level number serve directly as the index.
  ASSERT_EQ(gm().Levels.size(), 21u);
  ASSERT_EQ(gm().carPos.size(), 21u);
  EXPECT_FALSE(gm().Levels[0]) << "level numbers start at 1";
  for (int i = 1; i <= 20; ++i) {
    cb::GameObject* root = gm().Levels[static_cast<std::size_t>(i)].get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, CourseRootName(i));
    EXPECT_EQ(root->activeSelf(), i == 7) << root->name;
    // Each start marker hangs under its own course's root, so it is switched on and off together
    // with the course.
    EXPECT_EQ(&gm().carPos[static_cast<std::size_t>(i)]->transform().parent()->gameObject(), root);
  }
  // The car stands at the course's start, with its crash sensor and its body collider.
  cb::GameObject* car = gm().player.get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name, "Car_1_1");
  EXPECT_NE(car->GetComponent<HitDetector>(), nullptr);
  EXPECT_NE(car->transform().Find("colBody"), nullptr);
  const Placement start = CourseOf(7).start;
  // A placement is two-dimensional: its y is the world's z. The tolerance allows for the little
  // the car may move in the first frame.
  EXPECT_NEAR(car->transform().position().x, start.position.x, 0.05f);
  EXPECT_NEAR(car->transform().position().z, start.position.y, 0.05f);
  EXPECT_EQ(gm().rally.size(), 18u);
  EXPECT_EQ(gm().retro.size(), 18u);
  EXPECT_EQ(gm().monstercar.size(), 6u);
  // The last entries show that the index matches the final number in the name: index 17 holds
  // Car_1_17 and index 5 holds Car_3_5.
  EXPECT_EQ(gm().rally[17], "Car_1_17");
  EXPECT_EQ(gm().monstercar[5], "Car_3_5");
  EXPECT_TRUE(engine.HasResource(gm().fireEffectPref));
  for (const char* sound : {"ButtonClick", "BeapSound", "ExplodeSound", "StarSound", "CoinSound", "PickUp"})
    EXPECT_TRUE(engine.HasResource(sound)) << sound;
}

// The car stands on asphalt at every start, its back wheels too (the road it starts on is drawn
// on behind it); the asphalt is a unit box scaled to the strip.
TEST_F(InGameSceneTest, EveryCarStartsWithAllFourCornersOnAsphalt) {
  Start(1);
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE(level);
    std::vector<const cb::Transform*> asphalt;
    // Walks the course's tree with a list of transforms still to visit. Going through the children
    // reaches the nineteen courses that are switched off, so one loaded scene serves for all
    // twenty levels.
    std::vector<const cb::Transform*> open{&gm().Levels[static_cast<std::size_t>(level)]->transform()};
    while (!open.empty()) {
      const cb::Transform* t = open.back();
      open.pop_back();
      if (t->gameObject().name == "Asphalt") asphalt.push_back(t);
      for (const cb::Transform* child : t->children()) open.push_back(child);
    }
    const Placement start = CourseOf(level).start;
    // Heading is in degrees, with 0 facing along +z and 90 along +x: at 90, ahead is (1, 0, 0) and
    // right is (0, 0, -1).
    const float h = glm::radians(start.heading);
    const cb::Vec3 ahead{std::sin(h), 0.f, std::cos(h)}, right{std::cos(h), 0.f, -std::sin(h)};
    const cb::Vec3 at{start.position.x, 0.f, start.position.y};
    // The corners of a rectangle 4.8 long and 1.8 wide, centred on the start point.
    for (float along : {-2.4f, 2.4f})
      for (float side : {-0.9f, 0.9f}) {
        const cb::Vec3 corner = at + ahead * along + right * side;
        const bool covered = std::any_of(asphalt.begin(), asphalt.end(), [&](const cb::Transform* t) {
          // The corner is taken into the strip's own space, where the scaled box spans -0.5 to 0.5
          // on each axis however it is turned or stretched. Height is ignored, and each corner may
          // lie on a different strip.
          const cb::Vec3 p = t->InverseTransformPoint(corner);
          return std::abs(p.x) <= 0.5f && std::abs(p.z) <= 0.5f;
        });
        EXPECT_TRUE(covered) << "corner " << along << ", " << side;
      }
  }
}

// A level scene holds every course, and only the one played is seen: the scenery outside the
// walls is merged into a few meshes per course that are made when first read, one course at a time.
TEST_F(InGameSceneTest, EachCoursesSurroundingsAreMadeWhenFirstRead) {
  Start(2);
  // Returns the mesh handles without reading any geometry, since reading is what makes a mesh. A
  // course without the holder gives an empty list, which is why the first loop below asserts that
  // there is something to look at.
  auto meshes = [&](int level) {
    std::vector<std::shared_ptr<const cb::Mesh>> out;
    cb::Transform* holder = gm().Levels[static_cast<std::size_t>(level)]->transform().Find("Surroundings");
    if (holder)
      for (cb::Transform* part : holder->children())
        out.push_back(part->gameObject().GetComponent<cb::MeshRenderer>()->mesh);
    return out;
  };
  for (int level : {2, 3}) {
    ASSERT_FALSE(meshes(level).empty()) << level;
    for (const auto& mesh : meshes(level)) EXPECT_FALSE(mesh->made()) << level;
  }
  // Asking for the triangle count is the first read and makes the mesh. Only course 2 is read
  // here, so course 3 must come through untouched.
  for (const auto& mesh : meshes(2)) EXPECT_GT(mesh->triangleCount(), 0u);
  for (const auto& mesh : meshes(3)) EXPECT_FALSE(mesh->made()) << "another course's are still not made";
}

TEST_F(InGameSceneTest, EveryPageAndReadoutOfTheControllerIsSet) {
  Start(1);
  GameManager& g = gm();
  // Each reference is reduced to set or unset and paired with its field's name, so that a failure
  // says which one the builder left out.
  const std::vector<std::pair<const char*, bool>> set = {{"canvasPages", bool(g.canvasPages)},
                                                         {"carControlstutorialpage", bool(g.carControlstutorialpage)},
                                                         {"controlscanves", bool(g.controlscanves)},
                                                         {"pausePanel", bool(g.pausePanel)},
                                                         {"directionImage", bool(g.directionImage)},
                                                         {"loadingPanel", bool(g.loadingPanel)},
                                                         {"loadingMsg", bool(g.loadingMsg)},
                                                         {"timerText", bool(g.timerText)},
                                                         {"parkingImage", bool(g.parkingImage)},
                                                         {"saveMePanel", bool(g.saveMePanel)},
                                                         {"saveMeCrash", bool(g.saveMeCrash)},
                                                         {"closeBtnSM", bool(g.closeBtnSM)},
                                                         {"levelFailedObj", bool(g.levelFailedObj)},
                                                         {"crashSound", bool(g.crashSound)},
                                                         {"startCarSound", bool(g.startCarSound)},
                                                         {"brakeNormal", bool(g.brakeNormal)},
                                                         {"steeringBtn", bool(g.steeringBtn)},
                                                         {"accelBtn", bool(g.accelBtn)},
                                                         {"arrowBtn", bool(g.arrowBtn)},
                                                         {"brakeSource", bool(g.brakeSource)},
                                                         {"acceleration", bool(g.acceleration)},
                                                         {"LevelCompletedPanel", bool(g.LevelCompletedPanel)},
                                                         {"levelcleared", bool(g.levelcleared)},
                                                         {"gamewin", bool(g.gamewin)},
                                                         {"ratebyWin", bool(g.ratebyWin)},
                                                         {"blackFadeCom", bool(g.blackFadeCom)},
                                                         {"bottomContent", bool(g.bottomContent)},
                                                         {"scoreTxt", bool(g.scoreTxt)},
                                                         {"scoreBorderTxt", bool(g.scoreBorderTxt)},
                                                         {"levelbestTxt", bool(g.levelbestTxt)},
                                                         {"levelbestborderTxt", bool(g.levelbestborderTxt)},
                                                         {"totalTxt", bool(g.totalTxt)},
                                                         {"totalborderTxt", bool(g.totalborderTxt)},
                                                         {"finishBadge", bool(g.finishBadge)},
                                                         {"minutesRewards", bool(g.minutesRewards)},
                                                         {"coinsAnimationPack", bool(g.coinsAnimationPack)},
                                                         {"levlcomcoins", bool(g.levlcomcoins)},
                                                         {"luckyPanel", bool(g.luckyPanel)},
                                                         {"titeLuckyPanel", bool(g.titeLuckyPanel)},
                                                         {"bottomTextLuckyPanel", bool(g.bottomTextLuckyPanel)},
                                                         {"storepage", bool(g.storepage)},
                                                         {"player", bool(g.player)}};
  for (const auto& [field, ok] : set) EXPECT_TRUE(ok) << field;
  EXPECT_EQ(g.stars.size(), 3u);
  // These sizes are part of the wiring: the pictures for direction signs, for instance, must match
  // the course set's list one for one, because signs carry a direction number.
  EXPECT_EQ(g.InGameContent.size(), 3u);
  EXPECT_FALSE(g.ingameImages.empty());
  EXPECT_EQ(g.dImage.size(), CourseSet::DirectionPictures().size());
  EXPECT_EQ(g.luckyBoxes.size(), 4u);
  // Pages wait at scale 0, the crash page's close button too; the panel's lower part waits below.
  for (auto* page : {g.saveMePanel.get(), g.saveMeCrash.get(), g.closeBtnSM.get(), g.levelFailedObj.get(),
                     g.LevelCompletedPanel.get()})
    EXPECT_EQ(page->transform().localScale().x, 0.f) << page->name;
  // Unlike the pages, which wait at scale 0, this part is hidden by its position, so its starting
  // height is what must be checked.
  EXPECT_LT(g.bottomContent->transform().localPosition().y, -300.f);
  EXPECT_NE(g.finishBadge->GetComponent<cb::Animator>(), nullptr);
  EXPECT_NE(g.levelFailedObj->GetComponent<cb::AudioSource>(), nullptr);
  EXPECT_TRUE(PopUpManager::instance) << "the level has its own message pop-up";
  auto* drive = engine.FindObjectOfType<MobileDriveButtons>();
  ASSERT_NE(drive, nullptr);
  for (auto* w : {drive->gasButton.get(), drive->brakeButton.get(), drive->leftButton.get(), drive->rightButton.get(),
                  drive->handbrakeButton.get(), drive->NOSButton.get()})
    EXPECT_NE(w, nullptr);
  EXPECT_TRUE(drive->steeringWheel);
  EXPECT_TRUE(drive->gearButton);
}

TEST_F(InGameSceneTest, EveryButtonCallsAnOperationThatExists) {
  Start(1);
  // Held as references and not as plain pointers, because pressing one button may destroy others
  // or leave the scene. A reference whose button has gone reads as null and is passed over below.
  std::vector<cb::Ref<cb::Button>> buttons;
  for (cb::Button* b : engine.FindObjectsOfType<cb::Button>(true)) buttons.emplace_back(b);
  // 8 + 23 + 5 = 36. Adding or removing a button in the scene means changing this number and the
  // message with it.
  ASSERT_EQ(buttons.size(), 36u)
      << "the HUD's eight, the pages' twenty-three (the reward meter's stop among them) and the pop-up's five";
  for (auto& ref : buttons) {
    cb::Button* b = ref.get();
    if (!b) continue;
    // The pop-up's retry takes its handler from the message it shows.
    if (b->name() != "PopUpRetryButton") {
      // Catches a button that was built but never wired, which pressing alone would not show,
      // since a click without handlers logs no complaint about an operation.
      EXPECT_GT(b->onClick.persistentCount(), 0u) << b->name() << " is bound to nothing";
    }
    // Reach it however deep its page hides it, and press it.
    for (cb::Transform* t = &b->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    // Forced on because a page may keep its button disabled until it is ready, and Click is
    // expected to return true here.
    b->interactable = true;
    // The history is emptied for each button, so that an unknown operation is blamed on the button
    // just pressed.
    cb::log::Clear();
    EXPECT_TRUE(b->Click()) << b->name();
    for (const cb::log::Line& line : cb::log::History())
      EXPECT_EQ(line.text.find("no operation"), std::string::npos) << b->name() << ": " << line.text;
  }
}

TEST_F(InGameSceneTest, TheRewardMeterRunsOnceTheCompletePanelShowsAndItsStopClaimsTheMultiplier) {
  Start(1);
  auto* meter = engine.FindObjectOfType<LevelReward>(true);
  ASSERT_NE(meter, nullptr);
  // The multipliers and the highlight bars run in parallel: counter picks the same position in
  // both, so the two lists must keep the same length and order.
  EXPECT_EQ(meter->rewardval, (std::vector<int>{2, 3, 5, 3, 2}));
  ASSERT_EQ(meter->rewrdvalbar.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(meter->rewrdvalbar[i]->transform().parent()->gameObject().name, "RewardSlot" + std::to_string(i + 1));
    EXPECT_FALSE(meter->rewrdvalbar[i]->activeSelf());
  }
  cb::GameObject* panel = gm().LevelCompletedPanel.get();
  EXPECT_TRUE(meter->transform().root().gameObject().name == "CanvasPages");
  // Thirty frames would be ample for the meter to step if it were running, so a counter still at 0
  // shows that it waits for its panel to become active.
  engine.RunFrames(30);
  EXPECT_EQ(meter->counter, 0) << "still waiting with the panel";
  gm().OnLevelCompleted();
  ASSERT_TRUE(panel->activeInHierarchy());
  // Eight frames after completion the counter has made exactly one step, which lights the second
  // bar. The values checked at the end depend on stopping here.
  engine.RunFrames(8);
  EXPECT_EQ(meter->counter, 1);
  EXPECT_TRUE(meter->rewrdvalbar[1]->activeSelf());

  // Set to 0 first, so that the 4 found later can only come from pressing the stop.
  AdsIAPBridge::rewardType = 0;
  cb::GameObject* stop = engine.Find("StopMeterButton");
  ASSERT_NE(stop, nullptr);
  stop->GetComponent<cb::Button>()->Click();
  EXPECT_TRUE(meter->stop);
  // The claim follows about a second after the stop. The meter stood at counter 1, and
  // rewardval[1] is 3, so 3 is the multiplier handed to the controller.
  engine.RunFor(1.05);
  EXPECT_EQ(AdsIAPBridge::rewardType, 4);
  EXPECT_EQ(gm().valRewradCom, 3);
}

TEST_F(InGameSceneTest, BayVolumesWaitForTheBodyAndObstaclesAreTagged) {
  Start(4);
  const Course& c = CourseOf(4);
  std::vector<std::string> parts;
  // The other courses are in the scene too but switched off, and this search passes over them.
  // That is why exactly three volumes are expected, in the order front, middle, back.
  for (ParkingController* p : engine.FindObjectsOfType<ParkingController>()) {
    parts.push_back(p->message);
    EXPECT_EQ(p->colliderName, "colBody");
    EXPECT_EQ(p->gameObject().name, p->message);
  }
  EXPECT_EQ(parts, (std::vector<std::string>{"Front", "Middle", "Back"}));
  // The course's obstacles, its scenery inside the walls, and the four boundary walls.
  int inside = 0;
  for (const Scenery& s : c.scenery) inside += s.inside;
  // The course must have scenery both inside and outside the walls, or the checks of the two kinds
  // below would prove nothing.
  EXPECT_GT(inside, 0);
  EXPECT_LT(inside, static_cast<int>(c.scenery.size()));
  // Three sources add up to the tag count. Scenery outside the walls is left out, because a car
  // that cannot reach it cannot crash into it.
  EXPECT_EQ(CountTagged("Obstacle"), static_cast<int>(c.obstacles.size()) + inside + 4);
  // Scenery inside is as solid as an obstacle; outside it is only drawn.
  for (cb::BoxCollider* box : engine.FindObjectsOfType<cb::BoxCollider>()) {
    const cb::GameObject& g = box->gameObject();
    // A match at position 0 is a prefix test, so numbered lamp posts are all caught.
    if (g.name.rfind("LampPost", 0) == 0) {
      EXPECT_EQ(g.tag, "Obstacle") << g.name;
      EXPECT_FALSE(box->isTrigger()) << g.name;
    }
  }
  const cb::GameObject* around = engine.Find("Surroundings");
  ASSERT_NE(around, nullptr);
  for (const cb::Transform* t : around->transform().children())
    EXPECT_EQ(t->gameObject().GetComponent<cb::Collider>(), nullptr) << t->gameObject().name;
  EXPECT_EQ(CountTagged("SavePoint"), static_cast<int>(c.savePoints.size()));
  auto signs = engine.FindObjectsOfType<DirectionHandler>();
  ASSERT_EQ(signs.size(), c.signs.size());
  EXPECT_EQ(signs[0]->directionNo, c.signs[0].direction);
  // The counterpart of the next test: a course has either a parking bay or a finish arch, not
  // both.
  EXPECT_EQ(engine.FindObjectOfType<OnFinished>(), nullptr) << "courses before 9 end in a bay";
}

TEST_F(InGameSceneTest, TheFinishArchCarriesItsEffects) {
  Start(9);
  auto* finish = engine.FindObjectOfType<OnFinished>();
  ASSERT_NE(finish, nullptr);
  ASSERT_EQ(finish->effect.size(), 2u);
  // The effects exist from the start but stay switched off until the finish is reached.
  for (auto& e : finish->effect) EXPECT_FALSE(e->activeSelf());
  EXPECT_EQ(engine.FindObjectOfType<ParkingController>(), nullptr);
}

TEST_F(InGameSceneTest, TheFloorButtonOpensTheGateWhichStandsOpenAWhileAfter) {
  Start(6);
  cb::GameObject* bar = Find("Gate1Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->tag, "Obstacle");
  auto* button = Find("FloorButton1")->GetComponent<ButtonController>();
  ASSERT_NE(button, nullptr);
  // The button does not move the bar itself. It holds a reference to Gate1, and that object
  // receives the messages sent by name further down.
  EXPECT_EQ(button->messageTo.get(), Find("Gate1"));
  // The expected opening is read from the course data, so the test follows a change of the gate's
  // travel.
  const Gate& gate = CourseOf(6).floorButtons[0].gate;
  engine.RunFrames(2);
  EXPECT_NEAR(bar->transform().localPosition().x, 0.f, 1e-4f) << "closed until pressed";
  // Sent straight to the gate, in place of driving the car onto the button.
  Find("Gate1")->SendMessage("AnimateIn");
  engine.RunFor(1.2);
  EXPECT_NEAR(bar->transform().localPosition().x, gate.open.x, 1e-4f);
  Find("Gate1")->SendMessage("AnimateOut");
  // Closing is delayed. Five seconds after AnimateOut the bar has not moved, and 2.5 seconds
  // later, 7.5 in all, it is shut. Shortening the delay below five seconds could drop the bar on
  // the car.
  engine.RunFor(5.0);
  EXPECT_NEAR(bar->transform().localPosition().x, gate.open.x, 1e-4f) << "the car that pressed it gets through";
  engine.RunFor(2.5);
  EXPECT_NEAR(bar->transform().localPosition().x, 0.f, 1e-4f);
}

TEST_F(InGameSceneTest, TrafficPickupsAndTheStartHandOverGetTheirComponents) {
  Start(5);
  auto* ai = Find("Traffic1")->GetComponent<SimpleAI>();
  ASSERT_NE(ai, nullptr);
  // The traffic car knows its destination object and the trigger volume knows the car, so both
  // links must survive any renaming in the builder.
  EXPECT_EQ(ai->destination.get(), Find("Traffic1Destination"));
  EXPECT_NE(Find("Traffic1")->GetComponent<cb::NavAgent>(), nullptr);
  EXPECT_EQ(Find("Traffic1")->tag, "Obstacle");
  auto* trigger = Find("Traffic1Trigger")->GetComponent<TriggerMoveAI>();
  ASSERT_NE(trigger, nullptr);
  ASSERT_EQ(trigger->objToMove.size(), 1u);
  EXPECT_EQ(trigger->objToMove[0].get(), Find("Traffic1"));
  // Pickups are on a different course, so the scene is loaded again with that level.
  Start(2);
  EXPECT_NE(Find("StarPickup1")->GetComponent<CoinHandler>(), nullptr);
  EXPECT_NE(Find("CashPickup2")->GetComponent<DollarHandler>(), nullptr);
  EXPECT_NE(gm().player->GetComponent<PlayerCollision>(), nullptr);
  Start(9);
  // Found by name, the object is gone after the single frame that Start runs.
  EXPECT_EQ(Find("PathCamera"), nullptr) << "the start hand-over removes itself once it has started the level";
}

TEST_F(InGameSceneTest, DesktopKeysPressTheOnScreenControls) {
  Start(2);
  auto* gas = Find("GasPedal")->GetComponent<cb::PressWidget>();
  auto* left = Find("LeftButton")->GetComponent<cb::PressWidget>();
  input.PressKey(cb::KeyCode::UpArrow);
  input.PressKey(cb::KeyCode::A);
  // A key reaches the widget during a frame, so one must run between the press and the reading,
  // and again after the release.
  engine.RunFrames(1);
  EXPECT_EQ(gas->input(), 1.f);
  EXPECT_EQ(left->input(), 1.f);
  input.ReleaseKey(cb::KeyCode::UpArrow);
  input.ReleaseKey(cb::KeyCode::A);
  engine.RunFrames(1);
  EXPECT_EQ(gas->input(), 0.f);
  EXPECT_EQ(left->input(), 0.f);
  // A touch the keys did not make is left alone.
  gas->Hold(0.5f);
  // With no key down, a bridge that wrote 0 to the pedal on each frame would wipe out the touch.
  // Two frames are enough to show that it writes only for its own presses.
  engine.RunFrames(2);
  EXPECT_EQ(gas->input(), 0.5f);
  auto* gear = engine.FindObjectOfType<GearManager>();
  input.PressKey(cb::KeyCode::R);
  engine.RunFrames(1);
  input.ReleaseKey(cb::KeyCode::R);
  // The lever takes time to travel, so currentPoint is read a second after the key and not on the
  // next frame.
  engine.RunFor(1.0);
  EXPECT_EQ(gear->currentPoint, "R");
}

TEST_F(InGameSceneTest, AGamepadDrivesAsFarAsItsStickAndTriggersArePushedAndPressesTheLevelsButtons) {
  Start(2);
  auto* gas = Find("GasPedal")->GetComponent<cb::PressWidget>();
  auto* brake = Find("BrakePedal")->GetComponent<cb::PressWidget>();
  auto* left = Find("LeftButton")->GetComponent<cb::PressWidget>();
  auto* right = Find("RightButton")->GetComponent<cb::PressWidget>();
  auto* drive = engine.FindObjectOfType<MobileDriveButtons>();
  // The pad is announced before its axes are set, so that it counts as connected when the frames
  // run.
  input.SetGamepadCount(1);
  input.SetPadAxis(cb::PadAxis::RightTrigger, 0.6f);
  input.SetPadAxis(cb::PadAxis::LeftX, -1.f);
  engine.RunFrames(2);
  EXPECT_NEAR(gas->input(), 0.6f, 1e-4f);
  EXPECT_NEAR(left->input(), 1.f, 1e-4f);
  // Checks the far end of the chain as well: the stick moves the widget, and the drive component
  // reads the widget.
  EXPECT_NEAR(drive->leftInput, 1.f, 1e-4f);
  // The stick eased back to half way, then the d-pad the other way; the other trigger brakes.
  input.SetPadAxis(cb::PadAxis::LeftX, -0.59f);
  input.SetPadAxis(cb::PadAxis::RightTrigger, 0.f);
  input.SetPadAxis(cb::PadAxis::LeftTrigger, 1.f);
  engine.RunFrames(2);
  // A stick at -0.59 gives 0.5, so the raw value is not passed straight through. A change to the
  // stick's response curve shows up here first.
  EXPECT_NEAR(left->input(), 0.5f, 1e-3f);
  EXPECT_EQ(gas->input(), 0.f);
  EXPECT_EQ(brake->input(), 1.f);
  // Stick and trigger go back to rest before the d-pad is pressed, otherwise the left button would
  // still be held and the check for 0 would fail.
  input.SetPadAxis(cb::PadAxis::LeftX, 0.f);
  input.SetPadAxis(cb::PadAxis::LeftTrigger, 0.f);
  input.PadDown(cb::PadButton::DpadRight);
  engine.RunFrames(2);
  EXPECT_EQ(left->input(), 0.f);
  EXPECT_EQ(right->input(), 1.f);
  input.PadUp(cb::PadButton::DpadRight);
  engine.RunFrames(1);
  EXPECT_EQ(right->input(), 0.f);

  // X, A and Y are the lever's R, D and P; Start the pause button.
  auto* gear = engine.FindObjectOfType<GearManager>();
  const struct {
    cb::PadButton button;
    const char* gear;
  } presses[] = {{cb::PadButton::X, "R"}, {cb::PadButton::A, "D"}, {cb::PadButton::Y, "P"}};
  // The button is let go after one frame, then a second passes for the lever to arrive. Drive lies
  // between reverse and park, so each press has to move the lever from where the last one left it.
  for (auto p : presses) {
    input.PadDown(p.button);
    engine.RunFrames(1);
    input.PadUp(p.button);
    engine.RunFor(1.0);
    EXPECT_EQ(gear->currentPoint, p.gear);
  }
  input.PadDown(cb::PadButton::Start);
  engine.RunFrames(1);
  input.PadUp(cb::PadButton::Start);
  engine.RunFrames(2);
  // Find comes first because the panel may not be found at all while it is hidden; the test then
  // fails instead of reading through null.
  EXPECT_TRUE(Find("PausePanel") && Find("PausePanel")->activeInHierarchy());
}

}  // namespace
}  // namespace curbside

// The namespaces are closed before this line and opened again after it, so that the macro expands
// at global scope.
CB_TEST_REGISTERS(curbside::GameHost::RegisterClasses(););
namespace curbside {
namespace {

// What lies over the car in the follow views: the middle third of the width, from a quarter of
// the height down to four fifths of it. No control of the level may reach into it, whatever the
// screen's shape and the steering mode; and every page's dimming covers the whole screen.
TEST_F(InGameSceneTest, NoControlCoversTheCarAndPagesFillTheScreenFrom4by3To21by9) {
  Start(2);
  // Every steering mode's widgets at once: the buttons, the wheel, the brake in each place.
  for (auto* w : engine.FindObjectsOfType<cb::PressWidget>(true)) w->gameObject().SetActive(true);
  for (auto* w : engine.FindObjectsOfType<cb::SteeringWheelWidget>(true)) w->gameObject().SetActive(true);
  // From 4:3 (1024 by 768) to 21:9 (2520 by 1080), with 16:9 and 20:9 between them.
  const std::vector<cb::Vec2> screens = {{1024, 768}, {1280, 720}, {2400, 1080}, {2520, 1080}};
  // The mode changes where the brake stands, so every screen is laid out once for each.
  for (int mode : {0, 1}) {
    gm().CheckControl(mode);
    for (const cb::Vec2 screen : screens) {
      cb::UiLayout layout;
      layout.Build(screen);
      // Given as lower corner and size. With y counted upwards, 0.2 to 0.75 of the height is the
      // stretch from a quarter down to four fifths down. On 1280 by 720 it runs from about (427,
      // 144) to (853, 540).
      const cb::UiRect car{{screen.x / 3.f, screen.y * 0.2f}, {screen.x / 3.f, screen.y * 0.55f}};  // y up
      int controls = 0;
      for (const cb::UiNode& n : layout.nodes()) {
        const cb::GameObject& obj = *n.object;
        // Only objects that take a touch count as controls; plain pictures and texts may lie over
        // the car.
        if (!n.rectTransform || !(obj.GetComponent<cb::Button>() || obj.GetComponent<cb::PressWidget>() ||
                                  obj.GetComponent<cb::SteeringWheelWidget>()))
          continue;
        if (cb::Canvas::Of(obj) != gm().controlscanves.get()) continue;  // the pages wait shrunk
        const cb::UiRect r = cb::UiLayout::ScreenRect(n);
        ++controls;
        // The usual overlap test of two rectangles, with strict comparisons: a control that merely
        // touches the edge of the car's area is accepted.
        const bool meets =
            r.min.x < car.max().x && r.max().x > car.min.x && r.min.y < car.max().y && r.max().y > car.min.y;
        EXPECT_FALSE(meets) << obj.name << " over the car at " << screen.x << "x" << screen.y << " in mode " << mode
                            << ": " << r.min.x << "," << r.min.y << " " << r.size.x << "x" << r.size.y;
        // And it stays on the screen.
        EXPECT_TRUE(r.min.x >= 0.f && r.min.y >= 0.f && r.max().x <= screen.x && r.max().y <= screen.y)
            << obj.name << " off the screen at " << screen.x << "x" << screen.y;
      }
      // Guards against an empty pass: if the filters above let nothing through, the overlap checks
      // would never run.
      EXPECT_GE(controls, 14) << "pedals, steering, lever and top bar";
    }
  }
  // The fixed places of the brake stay those of the reference layout.
  auto* brake = gm().brakeNormal->GetComponent<cb::RectTransform>();
  // The mode is set again for each reading because the loop above ended in mode 1. Both places
  // share the height 117 and differ only in their horizontal offset, 173 against -373.
  gm().CheckControl(1);
  EXPECT_EQ(brake->anchoredPosition(), cb::Vec2(173, 117));
  gm().CheckControl(0);
  EXPECT_EQ(brake->anchoredPosition(), cb::Vec2(-373, 117));

  for (const char* name : {"PausePanel", "TutorialPage", "SaveMePanel", "SaveMeCrash", "LevelFailed", "BlackFade",
                           "LoadingPanel", "StorePage"}) {
    cb::GameObject* page = engine.Find(name, true);
    ASSERT_NE(page, nullptr) << name;
    // A page can be hidden by any of its ancestors, so the whole chain up to the root is switched
    // on before it is laid out.
    for (cb::Transform* t = &page->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    // Pages that wait at scale 0 would otherwise have an empty rectangle and could not fill the
    // screen.
    page->transform().SetLocalScale(cb::Vec3{1.f});
    for (const cb::Vec2 screen : screens) {
      cb::UiLayout layout;
      layout.Build(screen);
      const cb::UiNode* n = layout.Find(*page);
      ASSERT_NE(n, nullptr) << name;
      const cb::UiRect r = cb::UiLayout::ScreenRect(*n);
      // The page may reach beyond the screen but not fall short of it; half a pixel is allowed on
      // each side for rounding.
      EXPECT_TRUE(r.min.x <= 0.5f && r.min.y <= 0.5f && r.max().x >= screen.x - 0.5f && r.max().y >= screen.y - 0.5f)
          << name << " short of the screen at " << screen.x << "x" << screen.y;
    }
  }
}

}  // namespace
}  // namespace curbside
