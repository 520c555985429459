// Who the engine calls each frame, and in which order: Start in creation order however the
// objects were activated, and Update / LateUpdate on every class that has one, however it
// got it.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/platform/core/test_components.h"

namespace cb {

// Update declared private, as many game components do.
class PrivateUpdater : public Component {
  CB_COMPONENT(PrivateUpdater)
 public:
  int updates = 0;
  int lateUpdates = 0;

 private:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};
CB_DEFINE_CLASS(PrivateUpdater, Component)
void PrivateUpdater::Describe(ClassBuilder<PrivateUpdater>&) {}

// Inherits its Update and adds nothing, not even a class of its own in the registry.
class InheritedUpdater : public PrivateUpdater {};

// Destroys another object from its OnDestroy.
class DestroysOnDestroy : public Component {
  CB_COMPONENT(DestroysOnDestroy)
 public:
  GameObject* other = nullptr;
  void OnDestroy() override { Engine::Get().Destroy(other); }
};
CB_DEFINE_CLASS(DestroysOnDestroy, Component)
void DestroysOnDestroy::Describe(ClassBuilder<DestroysOnDestroy>&) {}

namespace {

using test::Recorder;

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    Recorder::Journal().clear();
  }
  void TearDown() override { log::SetEcho(true); }

  Recorder* Add(GameObject* g, const std::string& label) {
    auto* r = g->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    for (const std::string& line : Recorder::Journal())
      if (line.size() > 6 && line.compare(line.size() - 6, 6, ".Start") == 0) out.push_back(line);
    return out;
  }
  Engine engine;
};

TEST_F(FrameOrderTest, StartRunsInCreationOrderWhateverTheOrderOfActivation) {
  GameObject* objects[4];
  for (int i = 0; i < 4; ++i) {
    objects[i] = engine.CreateObject("o" + std::to_string(i));
    objects[i]->SetActive(false);
    Add(objects[i], "o" + std::to_string(i));
  }
  engine.RunFrames(1);
  EXPECT_TRUE(Starts().empty()) << "inactive objects never start";
  // Activated the other way round within one frame: they start as they were created.
  for (int i : {3, 1, 2, 0}) objects[i]->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"o0.Start", "o1.Start", "o2.Start", "o3.Start"}));
}

TEST_F(FrameOrderTest, AComponentDeactivatedBeforeItsStartStartsWhenActiveAgain) {
  GameObject* a = engine.CreateObject("a");
  Recorder* r = Add(a, "a");
  a->SetActive(false);
  engine.RunFrames(3);
  EXPECT_TRUE(Starts().empty());
  r->SetEnabled(false);
  a->SetActive(true);
  engine.RunFrames(1);
  EXPECT_TRUE(Starts().empty()) << "active but disabled: no Start";
  r->SetEnabled(true);
  engine.RunFrames(2);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"a.Start"}));
  EXPECT_EQ(r->updates, 2);
}

// A Start that activates objects: those created after it start in the same pass, in creation
// order; one created before it (already passed over) starts next frame.
class Activator : public Component {
  CB_COMPONENT(Activator)
 public:
  std::vector<GameObject*> targets;
  void Start() override {
    Recorder::Journal().push_back("activator.Start");
    for (GameObject* g : targets) g->SetActive(true);
  }
};
CB_DEFINE_CLASS(Activator, Component)
void Activator::Describe(ClassBuilder<Activator>&) {}

TEST_F(FrameOrderTest, ObjectsActivatedByAStartStartInCreationOrder) {
  GameObject* early = engine.CreateObject("early");
  early->SetActive(false);
  Add(early, "early");
  auto* activator = engine.CreateObject("activator")->AddComponent<Activator>();
  GameObject* late2 = engine.CreateObject("late2");
  GameObject* late1 = engine.CreateObject("late1");
  late2->SetActive(false);
  late1->SetActive(false);
  Add(late2, "late2");
  Add(late1, "late1");
  activator->targets = {late1, early, late2};
  engine.RunFrames(1);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"activator.Start", "late2.Start", "late1.Start"}));
  engine.RunFrames(1);
  EXPECT_EQ(Starts().back(), "early.Start");
}

// Known when the class is attached: only these are visited every frame.
static_assert(!component_detail::OverridesUpdate<Activator>() && !component_detail::OverridesLateUpdate<Activator>());
static_assert(component_detail::OverridesUpdate<Recorder>() && !component_detail::OverridesLateUpdate<Recorder>());
static_assert(component_detail::OverridesUpdate<InheritedUpdater>());

TEST_F(FrameOrderTest, UpdateAndLateUpdateReachPrivateAndInheritedOverrides) {
  auto* own = engine.CreateObject("own")->AddComponent<PrivateUpdater>();
  auto* inherited = engine.CreateObject("inherited")->AddComponent<InheritedUpdater>();
  engine.RunFrames(3);
  EXPECT_EQ(own->updates, 3);
  EXPECT_EQ(own->lateUpdates, 3);
  EXPECT_EQ(inherited->updates, 3);
  EXPECT_EQ(inherited->lateUpdates, 3);
}

TEST_F(FrameOrderTest, UpdatersDestroyedAmongOthersLeaveTheRestInOrder) {
  std::vector<Recorder*> all;
  for (int i = 0; i < 6; ++i) all.push_back(Add(engine.CreateObject("r" + std::to_string(i)), "r"));
  engine.RunFrames(1);
  engine.Destroy(&all[1]->gameObject());
  engine.Destroy(all[4]);
  engine.RunFrames(1);  // destroyed at its end; the rest updated
  engine.RunFrames(2);
  for (int i : {0, 2, 3, 5}) EXPECT_EQ(all[static_cast<std::size_t>(i)]->updates, 4) << i;
  Recorder* fresh = Add(engine.CreateObject("fresh"), "fresh");
  engine.RunFrames(2);
  EXPECT_EQ(fresh->updates, 2);
  EXPECT_EQ(all[5]->updates, 6);
}

// An Update that switches others on and off: the engine walks only the components that were
// live when the frame began, and must still hear a change made by an earlier Update at once.
class Switcher : public Component {
  CB_COMPONENT(Switcher)
 public:
  std::vector<Component*> enable, disable;
  std::vector<GameObject*> activate, deactivate;
  void Update() override {
    for (Component* c : enable) c->SetEnabled(true);
    for (Component* c : disable) c->SetEnabled(false);
    for (GameObject* g : activate) g->SetActive(true);
    for (GameObject* g : deactivate) g->SetActive(false);
    enable.clear();
    disable.clear();
    activate.clear();
    deactivate.clear();
  }
};
CB_DEFINE_CLASS(Switcher, Component)
void Switcher::Describe(ClassBuilder<Switcher>&) {}

TEST_F(FrameOrderTest, ComponentsSwitchedByAnEarlierUpdateAreHeardInTheSameFrame) {
  auto* switcher = engine.CreateObject("switcher")->AddComponent<Switcher>();
  std::vector<Recorder*> r;
  for (int i = 0; i < 4; ++i) r.push_back(Add(engine.CreateObject("r" + std::to_string(i)), "r"));
  engine.RunFrames(1);
  auto updates = [&] {
    std::vector<int> out;
    for (Recorder* x : r) out.push_back(x->updates);
    return out;
  };
  ASSERT_EQ(updates(), (std::vector<int>{1, 1, 1, 1}));

  r[0]->SetEnabled(false);
  r[1]->gameObject().SetActive(false);
  engine.RunFrames(2);  // the second frame walks what the first found live
  EXPECT_EQ(updates(), (std::vector<int>{1, 1, 3, 3}));

  // Switched back on, and the others off, by the switcher's Update before theirs.
  switcher->enable = {r[0]};
  switcher->activate = {&r[1]->gameObject()};
  switcher->disable = {r[2]};
  switcher->deactivate = {&r[3]->gameObject()};
  engine.RunFrames(1);
  EXPECT_EQ(updates(), (std::vector<int>{2, 2, 3, 3}));
  engine.RunFrames(1);
  EXPECT_EQ(updates(), (std::vector<int>{3, 3, 3, 3}));

  // A change between frames with no Update making it.
  r[2]->SetEnabled(true);
  r[0]->gameObject().SetActive(false);
  engine.RunFrames(1);
  EXPECT_EQ(updates(), (std::vector<int>{3, 4, 4, 3}));
}

// Destroys from the end, then from the middle, then of one that moved up: each list keeps the
// survivors in creation order and each entry knows its new place.
TEST_F(FrameOrderTest, DestroysAtTheEndAndInTheMiddleKeepEveryListInOrder) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(engine.CreateObject("d" + std::to_string(i)));
    Add(objects.back(), "d" + std::to_string(i));
  }
  engine.RunFrames(1);
  auto names = [&] {
    std::string out;
    for (GameObject* g : engine.Objects()) out += g->name + " ";
    for (Component* c : engine.Components())
      if (auto* r = ComponentCast<Recorder>(c)) out += "[" + r->label + "]";
    return out;
  };
  for (int i : {5, 2, 3}) {
    engine.Destroy(objects[static_cast<std::size_t>(i)]);
    engine.RunFrames(1);
  }
  EXPECT_EQ(names(), "d0 d1 d4 [d0][d1][d4]");
  engine.Destroy(objects[4]->GetComponent<Recorder>());
  engine.Destroy(objects[0]);
  engine.RunFrames(1);
  EXPECT_EQ(names(), "d1 d4 [d1]");
  EXPECT_EQ(objects[1]->GetComponent<Recorder>()->updates, 5);
}

TEST_F(FrameOrderTest, DestroysMadeWhileDestroyingLandInTheSameFrameWhileADelayedOneWaits) {
  // A destroyed component destroys an object, whose own destroy destroys another: all of it in
  // the frame, while an object destroyed with a delay waits its time.
  GameObject* later = engine.CreateObject("later");
  GameObject* holder = engine.CreateObject("holder");
  GameObject* first = engine.CreateObject("first");
  GameObject* second = engine.CreateObject("second");
  auto* trigger = holder->AddComponent<DestroysOnDestroy>();
  trigger->other = first;
  first->AddComponent<DestroysOnDestroy>()->other = second;
  engine.RunFrames(1);
  engine.Destroy(later, 0.5f);
  engine.Destroy(trigger);
  engine.RunFrames(1);
  EXPECT_EQ(engine.Find("first"), nullptr);
  EXPECT_EQ(engine.Find("second"), nullptr);
  EXPECT_NE(engine.Find("holder"), nullptr);
  EXPECT_NE(engine.Find("later"), nullptr);
  engine.RunFor(0.5);
  EXPECT_EQ(engine.Find("later"), nullptr);
}

}  // namespace
}  // namespace cb
