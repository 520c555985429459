/*
 * Pins down the engine's rules for object lifetime, scenes, timed calls, routines, messages, the
 * names registry, holds, systems and transforms. The tests build a small scene on a fresh Engine,
 * step it by frames of 1/60 s, and compare counters or the Recorder journal with what should have
 * happened by then. Much of what they check is about when something takes effect: at once, at the
 * end of a frame, or in the first frame that reaches its time. The journal and the log are shared
 * by the whole process, so the fixture clears both before each test.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "tests/platform/core/test_components.h"

namespace cb {
namespace {

using test::Recorder;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    log::Clear();
    Recorder::Journal().clear();
  }
  void TearDown() override { log::SetEcho(true); }

  // The label is set only after AddComponent returns. Tests that read Awake lines therefore build
  // inside a scene or resource, or under an inactive parent, where waking comes later and the
  // journal already shows the label.
  Recorder* Add(GameObject* g, const std::string& label) {
    auto* r = g->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  Engine engine;
};

TEST_F(EngineTest, SceneWakesEveryComponentInCreationOrderBeforeAnyStart) {
  engine.RegisterScene("Level", [this] {
    Add(engine.CreateObject("a"), "a");
    GameObject* b = engine.CreateObject("b");
    Add(b, "b");
    Add(engine.CreateObject("c", b), "c");
  });
  // The builder runs to its end before anything wakes; then each component gets Awake and OnEnable
  // as a pair, and Start is left to the first frame.
  engine.LoadSceneNow("Level");
  EXPECT_EQ(Recorder::Journal(),
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  engine.RunFrames(1);
  // The first six entries are the Awake and OnEnable pairs checked above, so only what the frame
  // added is compared.
  EXPECT_EQ(std::vector<std::string>(Recorder::Journal().begin() + 6, Recorder::Journal().end()),
            (std::vector<std::string>{"a.Start", "b.Start", "c.Start"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndParentGatesChildren) {
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", parent);
  parent->SetActive(false);
  // The child is active itself, but its parent is not, so the component neither wakes nor updates
  // until the parent is switched on.
  Recorder* r = Add(child, "c");
  EXPECT_TRUE(Recorder::Journal().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  engine.RunFrames(2);
  EXPECT_EQ(r->updates, 0);
  parent->SetActive(true);
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  engine.RunFrames(1);
  EXPECT_EQ(r->updates, 1);
  parent->SetActive(false);
  EXPECT_EQ(Recorder::Journal().back(), "c.OnDisable");
  r->SetEnabled(false);  // disabled while inactive: no second OnDisable
  // The object is active again but the component stays disabled, so no OnEnable follows and the
  // journal still ends with the earlier OnDisable.
  parent->SetActive(true);
  EXPECT_EQ(Recorder::Journal().back(), "c.OnDisable");
}

TEST_F(EngineTest, DestroyIsDeferredToEndOfFrameAndEmptiesHandles) {
  GameObject* g = engine.CreateObject("g");
  Recorder* r = Add(g, "g");
  Ref<Recorder> ref(r);
  Ref<GameObject> obj(g);
  engine.RunFrames(1);
  engine.Destroy(g);
  EXPECT_TRUE(ref);  // still alive until the frame ends
  // Destruction happens when this frame ends; from then on g and r dangle, and only the Ref
  // handles may be asked.
  engine.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Recorder::Journal().back(), "g.OnDestroy");
  // A new object may reuse the slot; the old handle stays empty.
  GameObject* h = engine.CreateObject("h");
  // If a handle went by the slot alone, obj would now point at h.
  EXPECT_FALSE(obj);
  EXPECT_EQ(Ref<GameObject>(h).get(), h);
}

TEST_F(EngineTest, SceneLoadIsDeferredAndPersistentObjectsSurvive) {
  engine.RegisterScene("A", [this] {
    Add(engine.CreateObject("keeper"), "keeper");
    Add(engine.CreateObject("local"), "local");
    // Marked inside the builder, so keeper is already exempt when scene B replaces A.
    engine.DontDestroyOnLoad(engine.Find("keeper"));
  });
  engine.RegisterScene("B", [this] { Add(engine.CreateObject("b"), "b"); });
  engine.LoadSceneNow("A");
  engine.RunFrames(1);
  Ref<GameObject> keeper(engine.Find("keeper"));
  Ref<GameObject> local(engine.Find("local"));
  // LoadScene only asks for the change: the name and the objects of A stay until a frame has run,
  // unlike LoadSceneNow above.
  engine.LoadScene("B");
  EXPECT_EQ(engine.SceneName(), "A");
  EXPECT_TRUE(local);
  engine.RunFrames(1);
  EXPECT_EQ(engine.SceneName(), "B");
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(local);
  EXPECT_NE(engine.Find("b"), nullptr);
  // A scene that was never registered is reported at the call itself, with no frame needed.
  engine.LoadScene("Nowhere");
  ASSERT_FALSE(log::History().empty());
  EXPECT_EQ(log::History().back().level, log::Level::Error);
}

TEST_F(EngineTest, DueWorkRunsInFirstFrameAtOrPastItsTime) {
  // 0.05 s is exactly 3 frames; 0.06 s falls between frames 3 and 4.
  GameObject* g = engine.CreateObject("g");
  Recorder* r = Add(g, "g");
  engine.RunFrames(1);
  const std::uint64_t f0 = engine.time().frameCount;
  // As a double, 0.05f lies slightly above 0.05, yet the call must still run in the third frame
  // and not slip to the fourth.
  r->Invoke("Ping", 0.05f);
  engine.RunFrames(2);
  EXPECT_EQ(r->pings, 0);
  engine.RunFrames(1);
  EXPECT_EQ(r->pings, 1) << "frame " << engine.time().frameCount - f0;
  // 0.06 s is 3.6 frames, so three frames are too few and the fourth is the first one past the
  // time.
  r->Invoke("Ping", 0.06f);
  engine.RunFrames(3);
  EXPECT_EQ(r->pings, 1);
  engine.RunFrames(1);
  EXPECT_EQ(r->pings, 2);
}

TEST_F(EngineTest, TimedCallsCancelRepeatAndStandStillAtTimeScaleZero) {
  Recorder* r = Add(engine.CreateObject("g"), "g");
  r->Invoke("Ping", 1.f);
  r->Invoke("Ping", 2.f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  // One cancel by name drops both waiting calls; the 3 s that follow pass both of their times.
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking("Ping"));
  engine.RunFor(3);
  EXPECT_EQ(r->pings, 0);

  // First after 0.5 s, then every 0.5 s: at 0.5, 1.0, 1.5 and 2.0, which makes four in 2 s.
  r->InvokeRepeating("Ping", 0.5f, 0.5f);
  engine.RunFor(2.0);
  EXPECT_EQ(r->pings, 4);
  engine.SetTimeScale(0);
  engine.RunFor(5);
  EXPECT_EQ(r->pings, 4);
  engine.SetTimeScale(1);
  // The repeat was next due at 2.5 s of game time. The 5 s at scale zero added nothing, so half a
  // second brings exactly one more call and no burst to catch up.
  engine.RunFor(0.5);
  EXPECT_EQ(r->pings, 5);
  r->CancelInvoke();

  // An unknown name is logged as an error when the call is made, not when it would fall due.
  r->Invoke("NoSuchOperation", 0);
  EXPECT_EQ(log::History().back().level, log::Level::Error);
}

TEST_F(EngineTest, TimedCallsRunAtTheirTimeWhateverOrderTheyWereMadeIn) {
  // A frame with no call due looks at none: a call made for an earlier time than those waiting, a
  // repeat's next turn, and one made after the last ran are each still due at their time.
  Recorder* r = Add(engine.CreateObject("g"), "g");
  r->Invoke("Ping", 0.25f);
  r->Invoke("Ping", 1.f);
  r->Invoke("Ping", 0.5f);
  // The calls are due at 0.25, 0.5 and 1 s. The checks fall at 0.26, 0.51 and 1.01 s, just past
  // each one.
  engine.RunFor(0.26);
  EXPECT_EQ(r->pings, 1);
  engine.RunFor(0.25);
  EXPECT_EQ(r->pings, 2);
  engine.RunFor(0.5);
  EXPECT_EQ(r->pings, 3);
  r->Invoke("Ping", 0.1f);
  engine.RunFor(0.11);
  EXPECT_EQ(r->pings, 4);
  r->InvokeRepeating("Ping", 2.f, 2.f);
  // Made after the repeat but due before it. Counted from here, pings come at 0.5, 2 and 4 s, and
  // the checks at 0.51, 2.01 and 4.01 s see one more each.
  r->Invoke("Ping", 0.5f);
  engine.RunFor(0.51);
  EXPECT_EQ(r->pings, 5);
  engine.RunFor(1.5);
  EXPECT_EQ(r->pings, 6);
  engine.RunFor(2);
  EXPECT_EQ(r->pings, 7);
}

TEST_F(EngineTest, TimedCallOnDestroyedComponentIsDropped) {
  GameObject* g = engine.CreateObject("g");
  Recorder* r = Add(g, "g");
  r->Invoke("Ping", 0.5f);
  engine.Destroy(g);
  // The object is gone after the first frame, long before the call is due at 0.5 s. r dangles by
  // then, so the test looks at the object list instead of the ping count.
  engine.RunFor(1);
  EXPECT_TRUE(engine.Objects().empty());
}

// Counts finished waits and never returns, so it ends only when it is stopped or its object is
// deactivated or destroyed. n is held by reference and has to outlive every step that still runs.
Routine Counter(int& n, float step, bool realtime) {
  for (;;) {
    if (realtime)
      co_await WaitRealtime(step);
    else
      co_await Wait(step);
    ++n;
  }
}

TEST_F(EngineTest, RoutinesWaitInGameOrUnscaledTime) {
  Recorder* r = Add(engine.CreateObject("g"), "g");
  int game = 0, real = 0;
  r->StartRoutine(Counter(game, 1, false));
  r->StartRoutine(Counter(real, 1, true));
  engine.RunFor(2);
  EXPECT_EQ(game, 2);
  EXPECT_EQ(real, 2);
  // At scale zero only the realtime routine goes on: 3 s take it from 2 to 5, while the game-time
  // one stays at 2 until the scale is back.
  engine.SetTimeScale(0);
  engine.RunFor(3);
  EXPECT_EQ(game, 2);
  EXPECT_EQ(real, 5);
  engine.SetTimeScale(1);
  engine.RunFor(1);
  EXPECT_EQ(game, 3);
}

Routine Steps(std::vector<int>& out) {
  out.push_back(1);
  co_await Wait(0.001f);  // shorter than a frame: next frame
  out.push_back(2);
  co_await NextFrame();
  out.push_back(3);
}

TEST_F(EngineTest, RoutineRunsToFirstWaitAtOnceThenOneStepPerFrame) {
  Recorder* r = Add(engine.CreateObject("g"), "g");
  std::vector<int> out;
  // StartRoutine runs the body up to its first co_await before it returns, so 1 is there without
  // any frame.
  RoutineHandle h = r->StartRoutine(Steps(out));
  EXPECT_EQ(out, std::vector<int>{1});
  EXPECT_TRUE(engine.RoutineRunning(h));
  engine.RunFrames(1);
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  engine.RunFrames(1);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
  // The step that pushed 3 also reached the end of the body, so the handle no longer counts as
  // running.
  EXPECT_FALSE(engine.RoutineRunning(h));
}

Routine Inner(std::vector<int>& out) {
  out.push_back(10);
  co_await Wait(0.5f);
  out.push_back(11);
}
Routine Outer(std::vector<int>& out) {
  out.push_back(1);
  // The awaited routine starts at once, in the same call, and Outer goes on only after Inner has
  // ended.
  co_await Inner(out);
  out.push_back(2);
}

TEST_F(EngineTest, AwaitingARoutineRunsItToItsEnd) {
  Recorder* r = Add(engine.CreateObject("g"), "g");
  std::vector<int> out;
  r->StartRoutine(Outer(out));
  EXPECT_EQ(out, (std::vector<int>{1, 10}));
  // Inner's wait ends in the last of these frames, and Outer resumes within that same frame: 11
  // and 2 arrive together.
  engine.RunFor(0.5);
  EXPECT_EQ(out, (std::vector<int>{1, 10, 11, 2}));
}

// Stops its own routine from inside the body. The first NextFrame matters: StartRoutine runs up to
// it before returning, so the caller has stored the handle by the time StopRoutine reads it. The
// body still runs on to its next wait, and the increment after that must never be reached.
struct SelfStopper : Component {
  RoutineHandle handle;
  int after = 0;
  Routine Run() {
    co_await NextFrame();
    StopRoutine(handle);  // stops itself while running
    co_await NextFrame();
    ++after;
  }
};

TEST_F(EngineTest, RoutinesStopByHandleFromInsideAndWithTheirObject) {
  GameObject* g = engine.CreateObject("g");
  auto* s = g->AddComponent<SelfStopper>();
  s->handle = s->StartRoutine(s->Run());
  engine.RunFrames(3);
  EXPECT_EQ(s->after, 0);
  EXPECT_FALSE(engine.RoutineRunning(s->handle));

  int n = 0;
  s->StartRoutine(Counter(n, 0.1f, false));
  g->SetActive(false);  // deactivation ends the object's routines
  g->SetActive(true);
  // A routine still alive would count about ten times in this second.
  engine.RunFor(1);
  EXPECT_EQ(n, 0);
  s->StartRoutine(Counter(n, 0.1f, false));
  // s goes away with its object, so the check below asks the engine for its routine count and not
  // the component.
  engine.Destroy(g);
  engine.RunFor(1);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(EngineTest, MessagesReachNamedOperationsOnObjectAndChildren) {
  GameObject* root = engine.CreateObject("root");
  Recorder* a = Add(root, "a");
  GameObject* child = engine.CreateObject("child", root);
  Recorder* b = Add(child, "b");
  // SendMessage stays on the object itself; BroadcastMessage below reaches the object and its
  // children, so a is counted in both.
  root->SendMessage("Ping");
  EXPECT_EQ(a->pings, 1);
  EXPECT_EQ(b->pings, 0);
  root->BroadcastMessage("Ping");
  EXPECT_EQ(a->pings, 2);
  EXPECT_EQ(b->pings, 1);
  log::Clear();
  // This option keeps a message without a receiver quiet; without it, the same miss logs one
  // error.
  root->SendMessage("Missing", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(log::History().empty());
  root->SendMessage("Missing");
  ASSERT_EQ(log::History().size(), 1u);
  EXPECT_EQ(log::History()[0].level, log::Level::Error);
}

TEST_F(EngineTest, NamesRegistryReadsFieldsAndCallsOperations) {
  const ClassInfo* cls = names::FindClass("Recorder");
  ASSERT_NE(cls, nullptr);
  Recorder* r = Add(engine.CreateObject("g"), "lbl");
  EXPECT_TRUE(cls->IsA(Component::StaticClass()));
  EXPECT_TRUE(names::Call(*r, *cls, "Ping"));
  // Fields are read by name with the object passed in, and ToString gives a text for each kind: a
  // number, a string, a bool, and for an object its name.
  EXPECT_EQ(cls->FindField("pings")->get(r).ToString(), "1");
  EXPECT_EQ(cls->FindField("label")->get(r).ToString(), "lbl");
  EXPECT_EQ(cls->FindField("enabled")->get(r).ToString(), "true");
  EXPECT_EQ(cls->FindField("gameObject")->get(r).ToString(), "g");
  // A name the class does not have gives false and no call.
  EXPECT_FALSE(names::Call(*r, *cls, "Nope"));
}

TEST_F(EngineTest, NamesRegistryWritesFieldsAndHandsBackResults) {
  const ClassInfo* cls = names::FindClass("Recorder");
  ASSERT_NE(cls, nullptr);
  Recorder* r = Add(engine.CreateObject("g"), "lbl");
  GameObject* bare = engine.CreateObject("bare");
  Recorder* other = Add(engine.CreateObject("other"), "o");
  EXPECT_EQ(cls->FindOp("Doubled")->invoke(r, {Value(21)}).ToString(), "42");
  EXPECT_TRUE(cls->FindOp("Ping")->invoke(r, {}).IsNone()) << "a void operation hands back nothing";
  EXPECT_TRUE(cls->FindField("pings")->set(r, Value(7)));
  EXPECT_EQ(r->pings, 7);
  EXPECT_TRUE(cls->FindField("label")->set(r, Value("new")));
  EXPECT_EQ(r->label, "new");
  // A reference takes an object that carries the component, or none; not one without it.
  const Field* partner = cls->FindField("partner");
  // The value carries a GameObject, and the setter finds the Recorder on it. When there is none,
  // as on bare, it returns false and leaves the old partner in place.
  EXPECT_TRUE(partner->set(r, Value(ObjectValue{Ref<GameObject>(&other->gameObject())})));
  EXPECT_EQ(r->partner.get(), other);
  EXPECT_FALSE(partner->set(r, Value(ObjectValue{Ref<GameObject>(bare)})));
  EXPECT_EQ(r->partner.get(), other);
  EXPECT_TRUE(partner->set(r, Value(ObjectValue{})));
  EXPECT_EQ(r->partner.get(), nullptr);
  // A read-only field has an empty set function, so code that writes fields by name has to test it
  // before calling.
  EXPECT_FALSE(cls->FindField("gameObject")->set) << "computed fields are read only";
}

// The platform's own screen over the game: it runs while the game is held.
class HeldScreen : public Recorder {
 public:
  void Awake() override {
    // Without this the screen would stand still with the game; the test counts on 60 updates of it
    // during one held second.
    SetRunsWhileHeld(true);
    Recorder::Awake();
  }
};

// Writes down hold changes and held frames in one list, so that a test can check both their order
// and their number.
struct HoldWatcher : EngineSystem {
  std::vector<std::string> seen;
  void HoldChanged(bool held) override { seen.push_back(held ? "held" : "free"); }
  void HeldFrame() override { seen.push_back("heldFrame"); }
};

TEST_F(EngineTest, AHoldRunsNoGameFrameButThePlatformsPart) {
  Recorder* game = Add(engine.CreateObject("game"), "g");
  auto* screen = engine.CreateObject("screen")->AddComponent<HeldScreen>();
  HoldWatcher watcher;
  engine.AddSystem(&watcher);
  engine.RunFrames(2);
  game->Invoke("Ping", 0.1f);
  // A copy, since t below is a reference to the engine's live time and would always equal itself.
  const TimeState before = engine.time();
  const int screenUpdates = screen->updates;

  engine.SetHeld(HoldReason::FullScreenAd, true);
  engine.RunFor(1);
  const TimeState& t = engine.time();
  EXPECT_EQ(t.time, before.time);
  // Even unscaled time stands still in a hold; only realtimeSinceStartup goes on.
  EXPECT_EQ(t.unscaledTime, before.unscaledTime);
  EXPECT_EQ(t.frameCount, before.frameCount);
  EXPECT_NEAR(t.realtimeSinceStartup, before.realtimeSinceStartup + 1, 1e-9);
  EXPECT_EQ(game->updates, 2);
  EXPECT_EQ(game->pings, 0) << "no timed call while held";
  EXPECT_EQ(screen->updates, screenUpdates + 60);

  // The background holds too; the game runs again once both have let go.
  engine.SetApplicationPaused(true);
  EXPECT_TRUE(engine.heldBy(HoldReason::Background));
  engine.SetHeld(HoldReason::FullScreenAd, false);
  // The ad has let go, but the background hold alone still keeps the game from updating.
  engine.RunFrames(3);
  EXPECT_EQ(game->updates, 2);
  engine.SetApplicationPaused(false);
  EXPECT_FALSE(engine.held());
  engine.RunFrames(1);
  EXPECT_EQ(game->updates, 3);
  EXPECT_EQ(engine.time().time, before.time) << "the first frame after a hold carries no time";
  EXPECT_EQ(engine.time().frameCount, before.frameCount + 1);
  // The call was set 0.1 s ahead before the hold. None of that had passed, so it needs six full
  // frames now.
  engine.RunFor(0.1);
  EXPECT_EQ(game->pings, 1) << "the timed call falls due 0.1 s of game time on";
  EXPECT_EQ(watcher.seen.front(), "held");
  // 60 frames in the held second plus the 3 under the background hold.
  EXPECT_EQ(std::count(watcher.seen.begin(), watcher.seen.end(), "heldFrame"), 63);
  // Letting go of the ad while the background still held was no change, so "free" is heard once,
  // at the last release.
  EXPECT_EQ(std::count(watcher.seen.begin(), watcher.seen.end(), "free"), 1);
  // The engine outlives this local and was given only its address, so it has to be taken out
  // before the test returns.
  engine.RemoveSystem(&watcher);
}

TEST_F(EngineTest, ResourcesAreCreatedByNameAndNamedAfterIt) {
  engine.RegisterResource("BeapSound", [this](GameObject& g) { Add(&g, "beep"); });
  // The builder fills the object first and it wakes afterwards, which is why the journal already
  // shows the label "beep".
  GameObject* g = engine.Instantiate("BeapSound", Vec3{1, 2, 3});
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name, "BeapSound");
  EXPECT_EQ(g->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"beep.Awake", "beep.OnEnable"}));
  EXPECT_EQ(engine.Instantiate("Nothing"), nullptr);
  // A delayed destroy waits its time.
  engine.Destroy(g, 0.5f);
  // Checked at 0.4 s and 0.6 s, either side of the 0.5 s delay. The object is looked up by name
  // because g dangles once it is destroyed.
  engine.RunFor(0.4);
  EXPECT_NE(engine.Find("BeapSound"), nullptr);
  engine.RunFor(0.2);
  EXPECT_EQ(engine.Find("BeapSound"), nullptr);
}

TEST_F(EngineTest, FixedStepsFollowGameTime) {
  struct Stepper : EngineSystem {
    int steps = 0;
    void FixedStep(float) override { ++steps; }
  } stepper;
  engine.AddSystem(&stepper);
  // At normal speed each frame makes one fixed step, so 60 frames give 60.
  engine.RunFrames(60);
  EXPECT_EQ(stepper.steps, 60);
  engine.SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_EQ(stepper.steps, 60);
  engine.SetTimeScale(1);
  engine.RunFrame(3 * kFixedStep);  // a long frame: several steps
  EXPECT_EQ(stepper.steps, 63);
  engine.SetTimeScale(0.5f);
  // At half speed four frames carry two steps' worth of game time: 63 + 2 = 65.
  engine.RunFrames(4);
  EXPECT_EQ(stepper.steps, 65);
  engine.RemoveSystem(&stepper);
}

// A final system hears only the frame hooks it overrides (one kept private still counts), and
// every hook reaches the systems in the order they were added, final or not.
TEST_F(EngineTest, FrameHooksReachTheSystemsThatOverrideThemInTheOrderTheyWereAdded) {
  std::vector<std::string> heard;
  struct Every : EngineSystem {
    std::vector<std::string>* out;
    explicit Every(std::vector<std::string>* o) : out(o) {}
    void BeginFrame() override { out->push_back("A:BeginFrame"); }
    void FixedStep(float) override { out->push_back("A:FixedStep"); }
    void AfterUpdate() override { out->push_back("A:AfterUpdate"); }
    void LateFrame() override { out->push_back("A:LateFrame"); }
    void Render() override { out->push_back("A:Render"); }
  } every(&heard);
  struct Two final : EngineSystem {
    std::vector<std::string>* out;
    explicit Two(std::vector<std::string>* o) : out(o) {}
    void FixedStep(float) override { out->push_back("B:FixedStep"); }
    void LateFrame() override { out->push_back("B:LateFrame"); }
  } two(&heard);
  struct Private final : EngineSystem {
    std::vector<std::string>* out;
    explicit Private(std::vector<std::string>* o) : out(o) {}

   private:
    void BeginFrame() override { out->push_back("C:BeginFrame"); }
  } hidden(&heard);
  engine.AddSystem(&every);
  engine.AddSystem(&two);
  engine.AddSystem(&hidden);
  // Adding a system again must not give it a second turn; the expected list has each B line once.
  engine.AddSystem(&two);  // once only
  engine.RunFrame();
  // The list goes hook by hook, and within a hook in the order of adding: C's BeginFrame comes
  // before A's FixedStep.
  EXPECT_EQ(heard, (std::vector<std::string>{"A:BeginFrame", "C:BeginFrame", "A:FixedStep", "B:FixedStep",
                                             "A:AfterUpdate", "A:LateFrame", "B:LateFrame", "A:Render"}));
  heard.clear();
  engine.RemoveSystem(&two);
  engine.RunFrame();
  EXPECT_EQ(heard, (std::vector<std::string>{"A:BeginFrame", "C:BeginFrame", "A:FixedStep", "A:AfterUpdate",
                                             "A:LateFrame", "A:Render"}));
  // The systems are locals of this test while the engine belongs to the fixture, so they are
  // removed before they go out of scope.
  engine.RemoveSystem(&every);
  engine.RemoveSystem(&hidden);
}

// Component classes told apart by GetComponent: two final ones, and a final one under an open base.
struct Left final : Component {};
struct Right final : Component {};
struct Open : Component {};
struct UnderOpen final : Open {};

TEST_F(EngineTest, GetComponentTellsEachClassFromTheOthers) {
  GameObject* g = engine.CreateObject("g");
  // Added before the UnderOpen, which is an Open as well; a search for Open matches both and gives
  // the one added first.
  auto* open = g->AddComponent<Open>();
  auto* under = g->AddComponent<UnderOpen>();
  auto* right = g->AddComponent<Right>();
  EXPECT_EQ(g->GetComponent<Right>(), right);
  EXPECT_EQ(g->GetComponent<Left>(), nullptr);
  EXPECT_EQ(g->GetComponent<UnderOpen>(), under);
  EXPECT_EQ(g->GetComponent<Open>(), open);  // the first Open, itself
  EXPECT_EQ(ComponentCast<Open>(under), under);
  // Left was looked up above and not found; adding it now must make it found, so an earlier miss
  // may not stick.
  auto* left = g->AddComponent<Left>();
  EXPECT_EQ(g->GetComponent<Left>(), left);
  EXPECT_EQ(ComponentCast<Right>(left), nullptr);
  EXPECT_EQ(ComponentCast<Left>(nullptr), nullptr);
  // One made outside an object is still known by its class.
  Left loose;
  // loose was never added to an object, so its class has to be known without AddComponent having
  // run.
  EXPECT_EQ(ComponentCast<Left>(&loose), &loose);
  EXPECT_EQ(ComponentCast<Right>(&loose), nullptr);
}

TEST_F(EngineTest, TransformsComposeAndEulerAnglesRoundTrip) {
  GameObject* p = engine.CreateObject("p");
  GameObject* c = engine.CreateObject("c", p);
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalEulerAngles({0, 90, 0});
  c->transform().SetLocalPosition({0, 0, 1});
  // A yaw of 90 degrees turns the child's local z into world x, so (0, 0, 1) under a parent at x =
  // 10 lands at x = 11, z = 0.
  const Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 11, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  c->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(c->transform().position().x, 0, 1e-5);
  // The angles come back within 0 to 360: 270 and 350 must not return as -90 and -10.
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 45, 5}}) {
    const Vec3 back = EulerFromQuat(QuatFromEuler(e));
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
}

// The same bits as std::remainder, whose place it takes in headings that steer the movers (a
// replayed run must not drift): at, beside and past the ends of the range, and far beyond it.
TEST_F(EngineTest, WrappedAnglesAreBitForBitTheLibrarysRemainder) {
  const float pi = glm::pi<float>();
  std::vector<float> angles = {0.f,
                               -0.f,
                               1.f,
                               -2.5f,
                               pi,
                               -pi,
                               2.f * pi,
                               -2.f * pi,
                               3.f * pi,
                               7.5f,
                               -7.5f,
                               1e6f,
                               std::nextafter(pi, 4.f),
                               std::nextafter(-pi, -4.f),
                               std::nextafter(pi, 0.f)};
  // Steps of 0.0371 up to about 14.84 either way, a little over two full turns in each direction.
  for (int i = -400; i <= 400; ++i) angles.push_back(static_cast<float>(i) * 0.0371f);
  for (float a : angles) {
    const float want = std::remainder(a, 2.f * pi);
    const float got = WrapRadians(a);
    // Bytes are compared because == takes 0 and -0 as equal, and the sign of zero has to match
    // too.
    EXPECT_EQ(std::memcmp(&want, &got, sizeof got), 0) << a << ": " << got << " against " << want;
  }
  // A NaN is unequal even to itself, so it is checked apart from the list.
  EXPECT_TRUE(std::isnan(WrapRadians(std::nanf(""))));
}

// Each local setter gives a new stamp, and setting what is there already does not. A change to a
// watched transform or to any parent of one moves watchedChanges(), a change beside it does not, a
// re-parent takes the watchers along, and a destroyed branch takes them away.
TEST_F(EngineTest, SettersStampChangesAndWatchersHearOnlyTheirOwnBranch) {
  Transform& t = engine.CreateObject("t")->transform();
  const std::function<void()> sets[] = {
      [&] {
        t.SetLocalPosition({1, 0, 0});
      },
      [&] {
        t.SetLocalRotation(QuatFromEuler({0, 30, 0}));
      },
      [&] {
        t.SetLocalScale({2, 2, 2});
      },
      [&] {
        t.SetLocalEulerAngles({10, 0, 0});
      },
  };
  // Each setter runs twice: the first call has to raise the stamp, the second, with the same
  // value, has to leave it alone.
  for (std::size_t i = 0; i < std::size(sets); ++i) {
    const std::uint64_t before = t.changeStamp();
    sets[i]();
    const std::uint64_t after = t.changeStamp();
    EXPECT_GT(after, before) << i;
    // t has no parent, so its world stamp is simply its own.
    EXPECT_EQ(t.worldStamp(), after) << i;
    sets[i]();
    EXPECT_EQ(t.changeStamp(), after) << i << ": the same value again";
  }

  GameObject* root = engine.CreateObject("root");
  GameObject* branch = engine.CreateObject("branch", root);
  GameObject* leaf = engine.CreateObject("leaf", branch);
  GameObject* beside = engine.CreateObject("beside", root);
  GameObject* elsewhere = engine.CreateObject("elsewhere");
  // Adds one watcher to leaf and to each parent above it, which is how root comes to read 1.
  leaf->transform().Watch(+1);
  EXPECT_EQ(root->transform().watchers(), 1u);
  // Runs a change and tells whether the global counter moved. The counter is shared by all
  // transforms, so the change passed in should be the only one made.
  auto heard = [](const std::function<void()>& change) {
    const std::uint64_t before = Transform::watchedChanges();
    change();
    return Transform::watchedChanges() != before;
  };
  EXPECT_TRUE(heard([&] { leaf->transform().SetLocalPosition({0, 1, 0}); }));
  EXPECT_TRUE(heard([&] { root->transform().SetLocalEulerAngles({0, 90, 0}); }));
  EXPECT_FALSE(heard([&] { root->transform().SetLocalEulerAngles({0, 90, 0}); })) << "the same again";
  EXPECT_FALSE(heard([&] { beside->transform().SetLocalPosition({5, 0, 0}); })) << "beside the watched one";
  EXPECT_TRUE(heard([&] { branch->transform().SetParent(&elsewhere->transform()); }));
  // The move takes branch's watcher count off the old parent and puts it on the new one, so
  // changes to root are no longer heard.
  EXPECT_EQ(root->transform().watchers(), 0u);
  EXPECT_EQ(elsewhere->transform().watchers(), 1u);
  EXPECT_FALSE(heard([&] { root->transform().SetLocalPosition({0, 0, 3}); }));
  EXPECT_TRUE(heard([&] { elsewhere->transform().SetLocalPosition({0, 0, 3}); }));
  engine.Destroy(branch);
  // The count drops only when the branch is really destroyed, at the end of this frame.
  engine.RunFrames(1);
  EXPECT_EQ(elsewhere->transform().watchers(), 0u) << "a destroyed branch takes its watchers away";
  EXPECT_FALSE(heard([&] { elsewhere->transform().SetLocalPosition({0, 0, 4}); }));
}

// A child placed in world space lands there however its parent changed since the last time:
// the parent's local setters, a grandparent's, a new parent.
TEST_F(EngineTest, WorldPlacementUnderAParentFollowsEachChangeOfTheParents) {
  GameObject* g = engine.CreateObject("g");
  GameObject* p = engine.CreateObject("p", g);
  GameObject* c = engine.CreateObject("c", p);
  GameObject* other = engine.CreateObject("other");
  other->transform().SetLocalPosition({0, -5, 0});
  const Vec3 target{1, 2, 3};
  // The changes add up: each runs on what the earlier ones left. The first does nothing and gives
  // the plain case before any parent has moved.
  const std::function<void()> changes[] = {
      [] {},
      [&] {
        p->transform().SetLocalPosition({4, 0, 0});
      },
      [&] {
        p->transform().SetLocalScale({2, 2, 2});
      },
      [&] {
        g->transform().SetLocalEulerAngles({0, 90, 0});
      },
      [&] {
        g->transform().SetLocalPosition({0, 0, 7});
      },
      [&] { c->transform().SetParent(&other->transform()); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    // The world target stays the same while the local position has to differ: with p at x = 4 it
    // is (-3, 2, 3), and once p is also scaled by 2 it is (-1.5, 1, 1.5).
    c->transform().SetPosition(target);
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, target.x, 1e-4) << i;
    EXPECT_NEAR(w.y, target.y, 1e-4) << i;
    EXPECT_NEAR(w.z, target.z, 1e-4) << i;
    // Works the local position out again from the parent as it is now; a parent matrix kept from
    // before the change would show up as a difference here.
    const Vec3 local = c->transform().parent()->InverseTransformPoint(target);
    EXPECT_NEAR(glm::length(local - c->transform().localPosition()), 0.f, 1e-4) << i;
  }
}

}  // namespace
}  // namespace cb
