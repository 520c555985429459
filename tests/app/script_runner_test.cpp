/*
 * Runs short scripts against a real GameHost and checks how many expectations passed and failed
 * and what was printed. The fixture registers a scene, Bench, which scripts load with their start
 * line; its objects carry Gauge, a component whose described fields and operations the scripts
 * read and call. Run feeds the text to a new ScriptRunner and keeps the captured output in output_
 * for checks on messages. An expectation that holds counts as passed, while commands such as start
 * and call show up in the counts when they fail.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/script_lexer.h"
#include "platform/core/class_builder.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/vehicle/press_widget.h"
#include "platform/ui/rect_transform.h"
#include "tests/register_classes.h"

namespace curbside {
namespace {

// A component for scripts to poke at.
class Gauge : public cb::Component {
  CB_COMPONENT(Gauge)
 public:
  int level = 0;
  float amount = 0.5f;
  std::string label = "idle";
  cb::Vec3 offset{1, 2, 3};
  cb::Vec2 aim{0, 0};
  bool lit = false;
  std::vector<cb::Ref<cb::GameObject>> lamps;
  static bool ready;
  // Counters rather than flags, so a script can tell one delivery from several: after key back,
  // backs must still be 1 four frames later.
  int backs = 0;
  int downs = 0;
  int stays = 0;
  std::string lastHit;
  void OnTriggerStay(cb::Collider&) override { ++stays; }
  void OnCollisionEnter(const cb::Collision& c) override { lastHit = c.gameObject ? c.gameObject->name : "?"; }
  void Update() override {
    if (cb::Input::GetBackKeyDown()) ++backs;
  }
  void OnMouseDown() override { ++downs; }
  void Raise(int by) { level += by; }
  void Label(std::string text) { label = std::move(text); }
  void Aim(cb::Vec2 to) { aim = to; }
  void Shift(cb::Vec3 to) { offset = to; }
};
bool Gauge::ready = true;

CB_TEST_REGISTERS(GameHost::RegisterClasses(); Gauge::StaticClass(););

CB_DEFINE_CLASS(Gauge, cb::Component)
void Gauge::Describe(cb::ClassBuilder<Gauge>& c) {
  // Scripts reach members by the names given here, and the C++ types decide what an argument may
  // be: Raise takes an int, so "call Gauge.Raise many" fails, and Aim takes a Vec2, so it wants
  // exactly X,Y. ready is static, so &Gauge::ready is a plain pointer to bool, unlike the pointers
  // to members around it.
  c.op("Raise", &Gauge::Raise)
      .op("Label", &Gauge::Label)
      .op("Aim", &Gauge::Aim)
      .op("Shift", &Gauge::Shift)
      .field("aim", &Gauge::aim)
      .field("level", &Gauge::level)
      .field("amount", &Gauge::amount)
      .field("label", &Gauge::label)
      .field("offset", &Gauge::offset)
      .field("lit", &Gauge::lit)
      .field("lamps", &Gauge::lamps)
      .field("ready", &Gauge::ready)
      .field("backs", &Gauge::backs)
      .field("downs", &Gauge::downs)
      .field("stays", &Gauge::stays)
      .field("lastHit", &Gauge::lastHit);
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, so leftovers are removed first.
    dir_ = std::filesystem::temp_directory_path() / ("script-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    options_.dataDir = dir_.string();
    options_.headless = true;
    host_ = std::make_unique<GameHost>(options_);
    // The builder runs when a script starts Bench, and the order of creation matters: a bare Gauge
    // resolves to the one on gaugeA, and Gauge#2, counted from 1, to the one on gaugeB.
    host_->engine().RegisterScene("Bench", [] {
      cb::Engine& e = cb::Engine::Get();
      cb::GameObject* a = e.CreateObject("gaugeA");
      auto* g = a->AddComponent<Gauge>();
      cb::GameObject* b = e.CreateObject("gaugeB");
      b->tag = "Spare";
      b->AddComponent<Gauge>()->level = 7;
      g->lamps = {e.CreateObject("lamp0"), e.CreateObject("lamp1")};
      cb::GameObject* knob = e.CreateObject("knob");
      knob->AddComponent<cb::RectTransform>()->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
      knob->AddComponent<cb::Animator>()->SetInteger("Index", 2);
      // A third Gauge, left at level 0. Once a tap has raised gaugeA to 10, with gaugeB at 7,
      // Gauge[level=0] picks out this one.
      knob->AddComponent<Gauge>();
      // The click acts on another object's component: tapping knob calls Raise(10) on gaugeA's
      // Gauge, not on the one beside the button.
      knob->AddComponent<cb::Button>()->onClick.AddPersistentCall(*g, "Raise", {cb::Value(10)});
      e.CreateObject("pedal")->AddComponent<cb::PressWidget>();
      e.CreateObject("cone")->AddComponent<cb::BoxCollider>();
    });
    // Some tests compare captured output to the last character, which an echoed log line could
    // spoil. The setting outlives the fixture, so TearDown turns it back on.
    cb::log::SetEcho(false);
  }
  void TearDown() override {
    // The host uses dir_ as its data directory, so it has to be gone before the directory is
    // deleted.
    host_.reset();
    std::filesystem::remove_all(dir_);
    cb::log::SetEcho(true);
  }
  // Runs the text; returns {passed, failed}.
  std::pair<int, int> Run(const std::string& text) {
    // t.scn is not a file on disk but the label that failures carry, as in t.scn:2:. A new runner
    // for each call starts both counts at zero, while host_ stays the same for the whole test.
    ScriptRunner r(*host_, "t.scn");
    ::testing::internal::CaptureStdout();
    r.RunText(text);
    output_ = ::testing::internal::GetCapturedStdout();
    return {r.passed(), r.failed()};
  }
  std::filesystem::path dir_;
  LaunchOptions options_;
  std::unique_ptr<GameHost> host_;
  std::string output_;
};

TEST_F(ScriptRunnerTest, NamesReachComponentsObjectsAndFields) {
  auto [passed, failed] = Run(R"(
start Bench
expect field Gauge.level == 0
expect field Gauge#2.level == 7
expect field Gauge[level=7].level == 7
call Gauge.Raise 5
expect field Gauge.level == 5
call Gauge.Label "two words"
expect field Gauge.label == "two words"
expect field Gauge.amount == 0.5
expect field Gauge.amount < 0.6
expect field Gauge.offset == 1,*,3
expect field Gauge.lit == false
expect field Gauge.lamps[1] == lamp1
expect active Gauge.lamps[0]
expect field Gauge.ready == true
expect position tag:Spare == 0,0,0
expect count lamp0 == 1
expect scene Bench
)");
  EXPECT_EQ(failed, 0) << output_;
  EXPECT_EQ(passed, 15);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndWhatIsMissing) {
  auto [passed, failed] = Run(R"(start Bench
expect field Gauge.level == 1
call Gauge.Nope
call Gauge.Raise
call Gauge.Raise many
fly away
expect active nobody
expect field Gauge.lamps[5] == x
start Nowhere
expect log "never said"
)");
  EXPECT_EQ(passed, 0);
  EXPECT_EQ(failed, 9);
  for (const char* piece : {"t.scn:2: expected Gauge.level == 1, got 0", "t.scn:3: call: no operation Gauge.Nope",
                            "t.scn:4:", "t.scn:5:", "t.scn:6: unknown command 'fly'", "no object named nobody",
                            "has 2 elements", "no scene named 'Nowhere'", "t.scn:10: expected a log line"})
    EXPECT_NE(output_.find(piece), std::string::npos) << piece << "\n" << output_;
}

TEST_F(ScriptRunnerTest, AScriptThatCannotBeReadIsABadCommandLine) {
  const std::filesystem::path missing = dir_ / "missing.scn";
  for (const std::filesystem::path& p : {dir_, missing}) {
    ScriptRunner r(*host_, p.string());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(r.Run(), 2) << p;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no count of checks that never ran";
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "curbside: --script: " + p.string() + (p == dir_ ? ": a directory, not a script\n" : ": no such file\n"));
  }
}

TEST_F(ScriptRunnerTest, AByteOrderMarkIsNoPartOfTheFirstCommand) {
  const std::filesystem::path file = dir_ / "bom.scn";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The three bytes are the UTF-8 byte order mark. The s after them is no hex digit, so the \xBF
    // escape ends where it should.
    std::fputs("\xEF\xBB\xBFstart Bench\nexpect scene Bench\n", f);
    std::fclose(f);
  }
  ScriptRunner r(*host_, file.string());
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(r.Run(), 0);
  output_ = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(output_, "1 passed, 0 failed\n");
}

TEST_F(ScriptRunnerTest, WaitsBeyondADayAndRawControlCharactersAreRefused) {
  auto [passed, failed] =
      Run("start Bench\nwait 1e9\nwait 86400.5\nframes 1e12\nframes 6000000\nfly\x1b[2J\n"
          "expect field \"Gauge.\\nlevel\" == 0\nwait 0.5\nexpect scene Bench\n");
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(failed, 6);
  for (const char* piece : {"t.scn:2: wait: at most 86400 seconds (a day), got '1e9'", "t.scn:3: wait: at most",
                            "t.scn:4: frames: expected a whole number", "t.scn:5: frames: at most a day",
                            "t.scn:6: unknown command 'fly\\x1b[2J'", "t.scn:7: expect field: ", "Gauge.\\nlevel"})
    EXPECT_NE(output_.find(piece), std::string::npos) << piece << "\n" << output_;
  EXPECT_EQ(output_.find('\x1b'), std::string::npos) << output_;
  EXPECT_LT(host_->engine().time().time, 1.0) << "no refused wait ran";
}

TEST_F(ScriptRunnerTest, VectorArgumentsTakeExactlyTheirComponents) {
  auto [passed, failed] = Run(R"(start Bench
call Gauge.Aim 1.5,-2
expect field Gauge.aim == 1.5,-2
call Gauge.Shift 4,5,6
expect field Gauge.offset == 4,5,6
call Gauge.Aim 1
call Gauge.Aim 1,2,3
call Gauge.Shift 1,2
call Gauge.Shift 1,2,3,4
expect field Gauge.offset == 4,5,6
)");
  // Refused calls leave the field alone: after Shift 1,2 and Shift 1,2,3,4 the offset is still
  // 4,5,6, which is the third pass.
  EXPECT_EQ(passed, 3);
  EXPECT_EQ(failed, 4);
  for (const char* piece :
       {"t.scn:6: call: argument 1 must be X,Y, got '1'", "t.scn:7: call: argument 1 must be X,Y,",
        "t.scn:8: call: argument 1 must be X,Y,Z, got '1,2'", "t.scn:9: call: argument 1 must be X,Y,Z,"})
    EXPECT_NE(output_.find(piece), std::string::npos) << piece << "\n" << output_;
}

TEST_F(ScriptRunnerTest, LogMarkMovesPastEachMatch) {
  auto [passed, failed] = Run(R"(
call Gauge.Raise 1
)");
  EXPECT_EQ(failed, 1) << "no live Gauge before the scene is loaded";
  cb::log::Info("first thing");
  cb::log::Info("second thing");
  auto r = Run(R"(
expect log "first"
expect log "second"
expect nolog "first"
expect log "first"
)");
  // The mark moves past "first thing" and then "second thing", so the nolog line holds and the
  // closing search for "first" is the one failure.
  EXPECT_EQ(r.first, 3);
  EXPECT_EQ(r.second, 1);
}

TEST_F(ScriptRunnerTest, InputCommandsReachTheGame) {
  auto [passed, failed] = Run(R"(
start Bench
key back
frames 1
expect field Gauge.backs == 1
frames 3
expect field Gauge.backs == 1
tilt 0.25
tap knob
expect field Gauge.level == 10
expect field Gauge[level=0].downs == 1
expect animator knob Index == 2
expect animator knob Missing == false
expect anchor knob == 0.5,0
expect anchor knob != 0.5,1
)");
  EXPECT_EQ(failed, 0) << output_;
  EXPECT_EQ(passed, 8);
  EXPECT_FLOAT_EQ(cb::Input::acceleration().x, 0.25f);
}

TEST_F(ScriptRunnerTest, WidgetsAndContactsFromAScript) {
  cb::PhysicsWorld physics;
  auto [passed, failed] = Run(R"(
start Bench
press pedal 0.5
expect field PressWidget.input == 0.5
release pedal
expect field PressWidget.input == 0
trigger stay gaugeA cone
trigger stay gaugeA cone
expect field Gauge.stays == 2
collide gaugeA cone
expect field Gauge.lastHit == cone
press knob
trigger stay gaugeA knob
)");
  EXPECT_EQ(passed, 4) << output_;
  // The last two script lines fail on purpose: knob has a Button but neither a PressWidget nor a
  // collider.
  EXPECT_EQ(failed, 2) << output_;
  EXPECT_NE(output_.find("knob has no PressWidget"), std::string::npos) << output_;
  EXPECT_NE(output_.find("knob has no collider"), std::string::npos) << output_;
}

TEST(ScriptLexer, QuotesAndEscapes) {
  std::vector<ScriptWord> w;
  std::string error;
  ASSERT_TRUE(SplitScriptLine(R"(expect text T == "a \"b\"\n\u2019" # comment)", w, error));
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(w[4].text, "a \"b\"\n\xE2\x80\x99");
  ASSERT_TRUE(SplitScriptLine(R"(store string K "")", w, error));
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[3].text, "");
  // An empty pair of quotes is still a word, the fourth here, and quoted records that it was
  // written in quotes.
  EXPECT_TRUE(w[3].quoted);
  EXPECT_FALSE(SplitScriptLine(R"(store string K "open)", w, error));
  EXPECT_FALSE(SplitScriptLine(R"(x "\u12")", w, error));
  // The escape that is not one is quoted printable (found by the fuzz target).
  EXPECT_FALSE(SplitScriptLine("x \"\\\x1b\"", w, error));
  // The message holds the backslash from the script and then the control character spelled out as
  // \x1b, not the raw byte.
  EXPECT_EQ(error, "unknown escape \\\\x1b");
}

}  // namespace
}  // namespace curbside
