/*
 * Plays a scenario script against the game through its host: each line is split into words, the
 * first word picks a command from a table, and the command changes the game, runs frames or checks
 * state. Checks meet in Check, which counts a pass or hands over to Fail; other trouble goes to
 * Fail directly, and the script goes on with the next line either way. Objects are looked up
 * afresh for each line, because frames run in between may have destroyed them. Commands such as
 * key and press run no frames themselves, so a script follows them with wait or frames.
 */
#include "app/script_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/object_query.h"
#include "app/script_compare.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/anim/animator.h"
#include "platform/core/data_error.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/notifications/desktop_notification_center.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/press_widget.h"
#include "platform/vehicle/steering_wheel_widget.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/store/store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace curbside {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The longest wait a script may ask for: a day of game time.
constexpr double kLongestWait = 24 * 60 * 60;

// "X,Y[,Z[,W]]" with `count` numbers.
bool ParseVector(const std::string& text, int count, cb::Value& out) {
  float v[4] = {0, 0, 0, 0};
  std::size_t start = 0;
  for (int k = 0; k < count; ++k) {
    const std::size_t c = text.find(',', start);
    auto n = ParseNumber(text.substr(start, c == std::string::npos ? std::string::npos : c - start));
    // Each number but the last needs a comma after it and the last must have none, so with a count
    // of 2 both "1" and "1,2,3" are refused.
    if (!n || (k < count - 1 && c == std::string::npos) || (k == count - 1 && c != std::string::npos)) return false;
    v[k] = static_cast<float>(*n);
    // After the last number `c` is npos and this wraps to 0, which no further pass reads.
    start = c + 1;
  }
  if (count == 2)
    out = cb::Value(cb::Vec2(v[0], v[1]));
  else if (count == 3)
    out = cb::Value(cb::Vec3(v[0], v[1], v[2]));
  else
    out = cb::Value(cb::Vec4(v[0], v[1], v[2], v[3]));
  return true;
}

// Reads `text` as a value of the kind `like` holds, in the forms `expect field` compares; false
// with the kind's description in `kind`.
bool ParseValueLike(const cb::Value& like, const std::string& text, cb::Value& out, std::string& kind) {
  // The kind of the value now in the field decides how the text is read: "5" becomes an int, a
  // double or a string accordingly. `out` is written only on success.
  if (like.As<bool>()) {
    kind = "true or false";
    if (text != "true" && text != "false") return false;
    out = cb::Value(text == "true");
    return true;
  }
  if (like.As<int>()) {
    kind = "a whole number";
    // A whole-number field refuses 2.5 instead of cutting it down to 2.
    auto n = ParseWholeNumber(text);
    if (!n) return false;
    out = cb::Value(*n);
    return true;
  }
  if (like.As<double>()) {
    kind = "a number";
    auto n = ParseNumber(text);
    if (!n) return false;
    out = cb::Value(*n);
    return true;
  }
  // Any text is a valid string, so this branch cannot fail and leaves `kind` unset.
  if (like.As<std::string>()) {
    out = cb::Value(text);
    return true;
  }
  if (like.As<cb::Vec2>() || like.As<cb::Vec3>() || like.As<cb::Vec4>()) {
    const int count = like.As<cb::Vec2>() ? 2 : like.As<cb::Vec3>() ? 3 : 4;
    kind = count == 2 ? "X,Y" : count == 3 ? "X,Y,Z" : "X,Y,Z,W";
    return ParseVector(text, count, out);
  }
  if (like.As<cb::ObjectValue>()) {
    kind = "an object or none";
    // The word none is taken as the empty reference before any lookup, so an object that is itself
    // named none cannot be given this way.
    if (text == "none") {
      out = cb::Value(cb::ObjectValue{});
      return true;
    }
    std::string error;
    cb::GameObject* g = ObjectQuery::Object(text, error);
    if (!g) {
      // The lookup's message is added to the kind, so the caller's "takes ..." line also says what
      // was missing.
      kind += " (" + error + ")";
      return false;
    }
    out = cb::Value(cb::ObjectValue{cb::Ref<cb::GameObject>(g)});
    return true;
  }
  kind = "nothing a script can write";
  return false;
}

// Short words that `expect enabled` accepts for a component. nullptr tells the caller to take the
// word as a class name as it stands.
const char* ClassForWhat(const std::string& what) {
  if (what == "audio") return "AudioSource";
  if (what == "canvas") return "Canvas";
  if (what == "image") return "Image";
  if (what == "animator") return "Animator";
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(GameHost& host, std::string path) : host_(host), path_(std::move(path)) {
  // Each entry is called with the runner and all the words of the line, so words[0] is the command
  // itself and its arguments start at index 1. pause and resume share one method and need a lambda
  // to pass the flag.
  commands_ = {
      {"store", &ScriptRunner::CmdStore},
      {"start", &ScriptRunner::CmdStart},
      {"wait", &ScriptRunner::CmdWait},
      {"frames", &ScriptRunner::CmdFrames},
      {"timescale", &ScriptRunner::CmdTimescale},
      {"call", &ScriptRunner::CmdCall},
      {"click", &ScriptRunner::CmdClick},
      {"key", &ScriptRunner::CmdKey},
      {"pause", [](ScriptRunner& r, const Words& w) { r.CmdPause(w, true); }},
      {"resume", [](ScriptRunner& r, const Words& w) { r.CmdPause(w, false); }},
      {"trigger", &ScriptRunner::CmdTrigger},
      {"collide", &ScriptRunner::CmdCollide},
      {"press", &ScriptRunner::CmdPress},
      {"release", &ScriptRunner::CmdRelease},
      {"wheel", &ScriptRunner::CmdWheel},
      {"tilt", &ScriptRunner::CmdTilt},
      {"tap", &ScriptRunner::CmdTap},
      {"drag", &ScriptRunner::CmdDrag},
      {"ad", &ScriptRunner::CmdAd},
      {"set", &ScriptRunner::CmdSet},
      {"expect", &ScriptRunner::CmdExpect},
      {"screenshot", &ScriptRunner::CmdScreenshot},
  };
  logMark_ = 0;  // the mark starts at the beginning of the run
}

// Gives 2 when the script cannot be opened, 1 when at least one line failed and 0 otherwise. A
// failed line does not end the run, so one pass reports all the failures.
int ScriptRunner::Run() {
  // The game's own plain lines stay quiet unless --verbose: a script prints its failures and the count.
  cb::log::SetQuiet(!cb::log::Verbose());
  // A script that cannot be read is a bad command line, not a failed check.
  std::error_code ec;
  std::ifstream in;
  // Only a regular file is opened. On Linux a directory may open as a stream without an error, and
  // would then read like an empty script that passes.
  if (std::filesystem::is_regular_file(path_, ec)) in.open(path_, std::ios::binary);
  if (!in.is_open() || !in) {
    const char* why = std::filesystem::is_directory(path_, ec) ? "a directory, not a script"
                      : std::filesystem::exists(path_, ec)     ? "cannot be read"
                                                               : "no such file";
    std::fprintf(stderr, "curbside: --script: %s: %s\n", cb::Printable(path_).c_str(), why);
    return 2;
  }
  std::string line;
  while (std::getline(in, line)) {
    // A file saved with a byte-order mark: the mark is no part of the first command.
    if (++lineNo_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    RunLine(line);
  }
  std::printf("%d passed, %d failed\n", passed_, failed_);
  std::fflush(stdout);
  return failed_ == 0 ? 0 : 1;
}

// Runs a script held in memory, counting lines and dropping a byte-order mark as Run does, but it
// leaves the log's quiet setting alone and prints no totals. The line number and the counts carry
// on from earlier use of the same runner, so an earlier failure still makes this return 1.
int ScriptRunner::RunText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (++lineNo_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    RunLine(line);
  }
  return failed_ == 0 ? 0 : 1;
}

void ScriptRunner::RunLine(const std::string& line) {
  Words words;
  std::string error;
  if (!SplitScriptLine(line, words, error)) return Fail(error);
  // Blank lines and lines with only a comment end here and count neither as passed nor as failed.
  if (words.empty()) return;
  auto it = commands_.find(words[0].text);
  if (it == commands_.end()) return Fail("unknown command '" + cb::Printable(words[0].text) + "'");
  it->second(*this, words);
}

void ScriptRunner::Fail(const std::string& message) {
  ++failed_;
  // The message quotes the script's words: one line, whatever they hold.
  std::printf("%s:%d: %s\n", cb::Printable(path_).c_str(), lineNo_, cb::Printable(message, 1000).c_str());
  // Flushed at once, so the message is already out if a later command brings the process down.
  std::fflush(stdout);
}

// The two texts are used only when the check fails, which is why callers that already know it
// passed hand in empty strings.
void ScriptRunner::Check(bool ok, const std::string& expected, const std::string& got) {
  if (ok) {
    ++passed_;
    return;
  }
  Fail("expected " + expected + ", got " + got);
}

// `count` includes the command word, so "wait SECONDS" needs 2. This is only a lower bound: it
// makes the indexes below `count` valid and says nothing about extra words. It reports the failure
// itself, so a caller just returns.
bool ScriptRunner::Need(const Words& w, std::size_t count, const char* usage) {
  if (w.size() >= count) return true;
  Fail(std::string("usage: ") + usage);
  return false;
}

// Runs frames while a load is pending, at most 600 of them so that a load that does not finish
// cannot hang the script. The one frame after that runs in either case.
void ScriptRunner::RunFramesUntilLoaded() {
  cb::Engine& e = host_.engine();
  // The load happens at the end of a frame; the new scene's first frame follows.
  for (int guard = 0; guard < 600 && e.SceneLoadPending(); ++guard) e.RunFrames(1);
  e.RunFrames(1);
}

// ---------------------------------------------------------------- commands

void ScriptRunner::CmdStore(const Words& w) {
  if (!Need(w, 4, "store int KEY N | store string KEY TEXT")) return;
  cb::Store& store = cb::store::Current();
  if (w[1].text == "int") {
    // Text such as 2.5 or 1e12 is refused before anything is written to the store.
    auto n = ParseWholeNumber(w[3].text);
    if (!n) return Fail("store int: expected a whole number, got '" + w[3].text + "'");
    store.SetInt(w[2].text, *n);
  } else if (w[1].text == "string") {
    store.SetString(w[2].text, w[3].text);
  } else {
    Fail("store: expected int or string, got '" + w[1].text + "'");
  }
}

// Has two forms. A plain start boots the game and must come before any other start; `start SCENE`
// loads a named scene and may be repeated. Both return only after the frames of the load have run,
// so the next line can already look at the new scene's objects.
void ScriptRunner::CmdStart(const Words& w) {
  cb::Engine& e = host_.engine();
  // The run begins here: what the lines before stored is what a new run would read.
  if (!started_) cb::VehicleSettings::Get().LoadStored();
  if (w.size() == 1) {
    if (started_) return Fail("start: the game has already started (a plain start comes first)");
    started_ = booted_ = true;
    host_.Boot();
    RunFramesUntilLoaded();
    return;
  }
  const std::string& scene = w[1].text;
  if (!e.HasScene(scene)) return Fail("start: no scene named '" + scene + "'");
  cb::Store& store = cb::store::Current();
  // Each argument is stored as soon as it has been read, so a bad one stops the start but leaves
  // those before it in the store: `level=3 car=9:1` keeps level 3 and loads nothing.
  for (std::size_t i = 2; i < w.size(); ++i) {
    const std::string& a = w[i].text;
    if (a.rfind("level=", 0) == 0) {
      auto n = ParseWholeNumber(a.substr(6));
      if (!n || *n < 1) return Fail("start: bad level in '" + a + "'");
      store.SetInt("Level", *n);
    } else if (a.rfind("car=", 0) == 0) {
      const std::string v = a.substr(4);
      const auto colon = v.find(':');
      // The text is cut at the first colon: car=2:5 gives mode 2 and number 5. Without a colon the
      // number stays empty and the check below refuses the argument.
      auto mode = ParseWholeNumber(v.substr(0, colon == std::string::npos ? v.size() : colon));
      auto number = colon == std::string::npos ? std::nullopt : ParseWholeNumber(v.substr(colon + 1));
      if (!mode || !number || *mode < 1 || *mode > 3 || *number < 1)
        return Fail("start: bad car in '" + a + "' (expected car=MODE:NUMBER)");
      store.SetInt("CarMode", *mode);
      store.SetInt("Vehicle", *number);
    } else {
      return Fail("start: unknown argument '" + a + "' (level=N or car=MODE:NUMBER)");
    }
  }
  started_ = true;
  // Loading comes after the arguments are stored, so code that runs with the new scene can already
  // read the level and the car.
  e.LoadScene(scene);
  RunFramesUntilLoaded();
}

void ScriptRunner::CmdWait(const Words& w) {
  if (!Need(w, 2, "wait SECONDS")) return;
  auto s = ParseNumber(w[1].text);
  if (!s || *s < 0) return Fail("wait: expected seconds, got '" + w[1].text + "'");
  // A typo (wait 1e9) would run for ever on the virtual clock.
  if (*s > kLongestWait)
    return Fail("wait: at most " + std::to_string(static_cast<int>(kLongestWait)) + " seconds (a day), got '" +
                w[1].text + "'");
  host_.engine().RunFor(*s);
}

void ScriptRunner::CmdFrames(const Words& w) {
  if (!Need(w, 2, "frames N")) return;
  auto n = ParseWholeNumber(w[1].text);
  if (!n || *n < 0) return Fail("frames: expected a whole number, got '" + w[1].text + "'");
  // The same day as for wait, at 60 frames a second: 86400 * 60 = 5184000 frames. The constant is
  // a double, so the product is not bound by the range of an int.
  if (*n > kLongestWait * 60) return Fail("frames: at most a day of frames, got '" + w[1].text + "'");
  host_.engine().RunFrames(*n);
}

void ScriptRunner::CmdTimescale(const Words& w) {
  if (!Need(w, 2, "timescale X")) return;
  auto s = ParseNumber(w[1].text);
  if (!s || *s < 0) return Fail("timescale: expected a number of at least 0, got '" + w[1].text + "'");
  host_.engine().SetTimeScale(static_cast<float>(*s));
}

// Splits a target such as Class#2.Op into the component query and the operation's name, and finds
// the operation on the class. A false result has already been reported. A missing component is
// not: `self` is left null and `selfName` holds the words for the message, so a caller can first
// report mistakes in the rest of the line.
bool ScriptRunner::FindOperation(const std::string& cmd, const std::string& target, CallTarget& out) {
  ComponentQuery q;
  std::string rest, error;
  if (!ObjectQuery::ParseComponent(target, q, rest, error)) {
    // An empty error is taken to mean that the class is unknown. The message shows the target up
    // to the first of . # and [, so Foo#2.Bar is reported as Foo.
    Fail(error.empty() ? cmd + ": no class named '" + target.substr(0, target.find_first_of(".#[")) + "'" : error);
    return false;
  }
  if (rest.size() < 2 || rest[0] != '.') {
    Fail(cmd + ": expected Component.Operation, got '" + target + "'");
    return false;
  }
  const std::string opName = rest.substr(1);
  out.op = q.cls->FindOp(opName);
  out.name = q.cls->name + "." + opName;
  if (!out.op) {
    Fail(cmd + ": no operation " + out.name);
    return false;
  }
  out.self = nullptr;
  // A static operation needs no component, so the query is not run for one and a null `self` is
  // then no mistake.
  if (!out.op->isStatic) {
    out.self = ObjectQuery::Find(q);
    // The target without its tail: Class#2.Op with the rest ".Op" leaves Class#2.
    out.selfName = target.substr(0, target.size() - rest.size());
  }
  return true;
}

// Converts the words from index `first` on into one value per parameter, by the kind each
// parameter declares. The caller must already have checked that there are enough words, as none of
// the indexing here is guarded. On false the failure has been reported and `args` may hold the
// values that came before the bad one.
bool ScriptRunner::ParseArguments(const std::string& cmd, const Words& w, std::size_t first, const cb::Operation& op,
                                  cb::ValueList& args) {
  std::string error;
  // Reports the argument by its number from 1 and gives false, so a case can report and leave in
  // one statement.
  auto bad = [&](std::size_t i, const std::string& what) {
    Fail(cmd + ": argument " + std::to_string(i + 1) + what);
    return false;
  };
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    const ScriptWord& a = w[first + i];
    const cb::ParamInfo& p = op.params[i];
    switch (p.kind) {
      case cb::ParamKind::Bool:
        if (a.text != "true" && a.text != "false") return bad(i, " must be true or false, got '" + a.text + "'");
        args.emplace_back(a.text == "true");
        break;
      case cb::ParamKind::Int: {
        auto n = ParseWholeNumber(a.text);
        if (!n) return bad(i, " must be a whole number, got '" + a.text + "'");
        args.emplace_back(*n);
        break;
      }
      case cb::ParamKind::Float: {
        auto n = ParseNumber(a.text);
        if (!n) return bad(i, " must be a number, got '" + a.text + "'");
        args.emplace_back(*n);
        break;
      }
      case cb::ParamKind::String: args.emplace_back(a.text); break;
      case cb::ParamKind::Vector2:
      case cb::ParamKind::Vector3: {
        const int count = p.kind == cb::ParamKind::Vector2 ? 2 : 3;
        cb::Value v;
        if (!ParseVector(a.text, count, v))
          return bad(i, std::string(" must be ") + (count == 2 ? "X,Y" : "X,Y,Z") + ", got '" + a.text + "'");
        args.push_back(std::move(v));
        break;
      }
      case cb::ParamKind::Object: {
        cb::GameObject* g = ObjectQuery::Object(a.text, error);
        if (!g) return bad(i, ": " + error);
        args.emplace_back(cb::ObjectValue{cb::Ref<cb::GameObject>(g)});
        break;
      }
      case cb::ParamKind::Enum: {
        int n = 0;
        // With enum information the text goes to its Parse; without it only a whole number will
        // do, and that number is read a second time below to get its value.
        if (p.enumInfo ? !p.enumInfo->Parse(a.text, n) : !ParseWholeNumber(a.text))
          return bad(i, std::string(" is no value of ") + (p.enumInfo ? p.enumInfo->name : std::string("the enum")) +
                            ": '" + a.text + "'");
        if (!p.enumInfo) n = *ParseWholeNumber(a.text);
        args.emplace_back(n);
        break;
      }
    }
  }
  return true;
}

// Invokes an operation and drops its result; `expect call` is the form that compares it. A missing
// component is reported last, so a misspelt operation or a bad argument shows up even when no such
// component is live.
void ScriptRunner::CmdCall(const Words& w) {
  if (!Need(w, 2, "call Component.Operation [ARG...]")) return;
  CallTarget t;
  if (!FindOperation("call", w[1].text, t)) return;
  const std::size_t given = w.size() - 2;
  // The count must match exactly, since ParseArguments indexes one word for each parameter.
  if (given != t.op->params.size())
    return Fail("call: " + t.name + " takes " + std::to_string(t.op->params.size()) + " argument(s), got " +
                std::to_string(given));
  cb::ValueList args;
  if (!ParseArguments("call", w, 2, *t.op, args)) return;
  if (!t.op->isStatic && !t.self) return Fail("call: no live " + t.selfName);
  t.op->invoke(t.self, args);
}

// Calls Click by name on the object's Button and nothing more: no pointer moves, no mouse hooks
// are called and no frame runs. Use tap where these matter.
void ScriptRunner::CmdClick(const Words& w) {
  if (!Need(w, 2, "click OBJECT")) return;
  const cb::ClassInfo* button = cb::names::FindClass("Button");
  if (!button) return CmdNotYet(w, "ui");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[1].text, error);
  if (!g) return Fail("click: " + error);
  cb::Component* c = ObjectQuery::ComponentOn(*g, "Button");
  if (!c) return Fail("click: " + g->name + " has no Button");
  cb::names::Call(*c, *button, "Click");
}

void ScriptRunner::CmdKey(const Words& w) {
  if (!Need(w, 2, "key back")) return;
  if (w[1].text != "back") return Fail("key: only 'back' is known, got '" + w[1].text + "'");
  host_.scriptedInput().PressBackKey();  // down in the next frame
}

void ScriptRunner::CmdTilt(const Words& w) {
  if (!Need(w, 2, "tilt X")) return;
  auto x = ParseNumber(w[1].text);
  if (!x) return Fail("tilt: expected a number, got '" + w[1].text + "'");
  // Starts from the present acceleration so that only x changes and y and z keep their values.
  cb::Vec3 a = cb::Input::acceleration();
  a.x = static_cast<float>(*x);
  host_.scriptedInput().SetAcceleration(a);
}

namespace {
// Where the pointer goes for an object: the centre of its rect on screen, else the screen's.
cb::Vec2 PointerSpot(const cb::GameObject& g) {
  const cb::Vec2 screen{static_cast<float>(cb::Screen::width()), static_cast<float>(cb::Screen::height())};
  cb::UiLayout layout;
  // The layout is built anew for the present screen size on each call, so the spot takes in
  // whatever has moved or been resized since the last one.
  layout.Build(screen);
  if (const cb::UiNode* n = layout.Find(g); n && n->rectTransform) return cb::UiLayout::ScreenRect(*n).center();
  return screen * 0.5f;
}

// Calls a hook on the object's components. The references are gathered first because a hook may
// add or destroy components, which would upset a walk over the object's own list. Each one is
// asked again just before its call, so a component that an earlier hook destroyed or disabled is
// passed over, and one added meanwhile is not called.
void ToComponents(cb::GameObject& g, void (cb::Component::*hook)()) {
  std::vector<cb::Ref<cb::Component>> targets;
  for (auto& c : g.components()) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (cb::Component* c = r.get(); c && c->isActiveAndEnabled()) (c->*hook)();
}
}  // namespace

// Plays a whole tap: pointer down, OnMouseDown, a frame, pointer up, OnMouseUp, the Button's Click
// if there is one, and a last frame. The frame in between lets the game see the pointer held
// before it is let go.
void ScriptRunner::CmdTap(const Words& w) {
  if (!Need(w, 2, "tap OBJECT")) return;
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[1].text, error);
  if (!g) return Fail("tap: " + error);
  // The hooks and the frame below may destroy the object, so it is reached only through this
  // reference afterwards.
  cb::Ref<cb::GameObject> ref(g);
  cb::ScriptedInputBackend& in = host_.scriptedInput();
  in.PointerDown(PointerSpot(*g));
  ToComponents(*g, &cb::Component::OnMouseDown);
  host_.engine().RunFrames(1);
  // The pointer is lifted whether or not the object is still there; otherwise it would stay down
  // for the lines that follow.
  in.PointerUp();
  if (cb::GameObject* still = ref.get()) {
    ToComponents(*still, &cb::Component::OnMouseUp);
    if (cb::Component* button = ObjectQuery::ComponentOn(*still, "Button"))
      cb::names::Call(*button, button->GetClassInfo(), "Click");
  }
  // This frame lets the game read the release before the next script line runs.
  host_.engine().RunFrames(1);
}

// Runs three frames: one with the pointer down on the object, one with it moved by DX and DY, and
// one after it is let go. Both distances are in pixels and count from the spot where the pointer
// went down.
void ScriptRunner::CmdDrag(const Words& w) {
  if (!Need(w, 4, "drag OBJECT DX DY")) return;
  auto dx = ParseNumber(w[2].text);
  auto dy = ParseNumber(w[3].text);
  if (!dx || !dy) return Fail("drag: expected DX DY in pixels, got '" + w[2].text + " " + w[3].text + "'");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[1].text, error);
  if (!g) return Fail("drag: " + error);
  cb::Ref<cb::GameObject> ref(g);
  cb::ScriptedInputBackend& in = host_.scriptedInput();
  const cb::Vec2 from = PointerSpot(*g);
  in.PointerDown(from);
  ToComponents(*g, &cb::Component::OnMouseDown);
  host_.engine().RunFrames(1);
  // The whole movement falls in one frame; the drag handler runs once that
  // frame has read it, so Input gives the handler this frame's movement.
  in.MovePointer(from + cb::Vec2(static_cast<float>(*dx), static_cast<float>(*dy)));
  host_.engine().RunFrames(1);
  if (cb::GameObject* still = ref.get()) ToComponents(*still, &cb::Component::OnMouseDrag);
  in.PointerUp();
  // The reference is asked a second time because OnMouseDrag may itself have destroyed the object.
  if (cb::GameObject* still = ref.get()) ToComponents(*still, &cb::Component::OnMouseUp);
  host_.engine().RunFrames(1);
}

void ScriptRunner::CmdScreenshot(const Words& w) {
  if (!Need(w, 2, "screenshot FILE.png")) return;
  std::string error;
  if (!host_.WriteScreenshot(w[1].text, error)) Fail("screenshot: " + error + " (run the script with --window WxH)");
}

void ScriptRunner::CmdPause(const Words&, bool paused) { host_.engine().SetApplicationPaused(paused); }

// Only calls Hold on the widget, with an amount of 1 unless one is given. No frame runs here, and
// letting go is left to a release line, so the script decides how many frames pass in between.
void ScriptRunner::CmdPress(const Words& w) {
  if (!Need(w, 2, "press OBJECT [AMOUNT]")) return;
  double amount = 1;
  if (w.size() > 2) {
    auto a = ParseNumber(w[2].text);
    if (!a || *a < 0 || *a > 1) return Fail("press: AMOUNT must be from 0 to 1, got '" + w[2].text + "'");
    amount = *a;
  }
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[1].text, error);
  if (!g) return Fail("press: " + error);
  auto* widget = g->GetComponent<cb::PressWidget>();
  if (!widget) return Fail("press: " + g->name + " has no PressWidget");
  widget->Hold(static_cast<float>(amount));
}

void ScriptRunner::CmdRelease(const Words& w) {
  if (!Need(w, 2, "release OBJECT")) return;
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[1].text, error);
  if (!g) return Fail("release: " + error);
  // The press widget is tried first, so on an object with both kinds only that one is released.
  if (auto* widget = g->GetComponent<cb::PressWidget>()) return widget->Release();
  if (auto* wheel = g->GetComponent<cb::SteeringWheelWidget>()) return wheel->Release();
  Fail("release: " + g->name + " has no PressWidget or SteeringWheelWidget");
}

void ScriptRunner::CmdWheel(const Words& w) {
  if (!Need(w, 2, "wheel X")) return;
  auto x = ParseNumber(w[1].text);
  if (!x || *x < -1 || *x > 1) return Fail("wheel: X must be from -1 to 1, got '" + w[1].text + "'");
  // The command names no object: it takes whichever live wheel the engine's search returns. A
  // release line, by contrast, needs the name of the wheel's object.
  auto* wheel = host_.engine().FindObjectOfType<cb::SteeringWheelWidget>();
  if (!wheel) return Fail("wheel: no live SteeringWheelWidget");
  wheel->Hold(static_cast<float>(*x));
}

// Calls the trigger hooks directly, without moving anything or asking the physics. Only OBJECT's
// components are told, with COLLIDER's collider as the argument; a script that wants the other
// side told as well needs a second line with the two swapped.
void ScriptRunner::CmdTrigger(const Words& w) {
  if (!Need(w, 4, "trigger enter|stay|exit OBJECT COLLIDER")) return;
  const std::string& kind = w[1].text;
  void (cb::Component::*hook)(cb::Collider&) = kind == "enter"  ? &cb::Component::OnTriggerEnter
                                               : kind == "stay" ? &cb::Component::OnTriggerStay
                                               : kind == "exit" ? &cb::Component::OnTriggerExit
                                                                : nullptr;
  if (!hook) return Fail("trigger: expected enter, stay or exit, got '" + kind + "'");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[2].text, error);
  if (!g) return Fail("trigger: " + error);
  cb::GameObject* other = ObjectQuery::Object(w[3].text, error);
  if (!other) return Fail("trigger: " + error);
  auto* collider = other->GetComponent<cb::Collider>();
  if (!collider) return Fail("trigger: " + other->name + " has no collider");
  // A hook may destroy the collider, as when something is picked up. The hooks take it by
  // reference, so it is asked for again before each call, and the components still to come are
  // skipped once it is gone.
  cb::Ref<cb::Collider> keep(collider);
  std::vector<cb::Ref<cb::Component>> targets;
  for (auto& c : g->components()) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (cb::Component* c = r.get(); c && c->isActiveAndEnabled() && keep.get()) (c->*hook)(*keep.get());
}

// Calls OnCollisionEnter on OBJECT's enabled components only; OTHER's are not told. As with
// trigger, the references are gathered before the first call because a hook may change the
// component list.
void ScriptRunner::CmdCollide(const Words& w) {
  if (!Need(w, 3, "collide OBJECT OTHER")) return;
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[1].text, error);
  if (!g) return Fail("collide: " + error);
  cb::GameObject* other = ObjectQuery::Object(w[2].text, error);
  if (!other) return Fail("collide: " + error);
  cb::Collision collision;
  collision.gameObject = other;
  // Unlike trigger, this does not insist on a collider: when OTHER has none the pointer is null
  // and the hooks are still called.
  collision.collider = other->GetComponent<cb::Collider>();
  std::vector<cb::Ref<cb::Component>> targets;
  for (auto& c : g->components()) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (cb::Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnCollisionEnter(collision);
}

// Steers the simulated ad network, standing in for the player and for the network's answers.
// Without that network each form fails as a missing layer.
void ScriptRunner::CmdAd(const Words& w) {
  if (!Need(w, 2, "ad fill|nofill|earn|watch|close|showfail")) return;
  cb::ads::SimulatedNetwork* net = cb::ads::Simulated();
  if (!net) return CmdNotYet(w, "ads");
  const std::string& what = w[1].text;
  if (what == "fill" || what == "nofill") {
    net->SetFill(what == "fill");
  } else if (what == "earn") {
    // The player watches to the end: the reward comes when the video's countdown is over.
    if (!net->EarnReward()) Fail("ad earn: no rewarded video on screen");
  } else if (what == "watch") {
    // The player watches to the reward and leaves the video open on its screen: only the
    // platform's and the ads SDK's clocks run (the game is held), until the reward is earned.
    if (!net->WatchToReward()) return Fail("ad watch: no rewarded video on screen");
    cb::Engine& e = host_.engine();
    // At most 36000 frames, ten minutes at 60 a second. The overlay is fetched anew on each pass
    // and tested before it is read, since a frame may have closed it; a request to quit ends the
    // wait as well.
    for (int f = 0; f < 60 * 600 && net->Overlay() && !net->Overlay()->rewardEarned && !e.quitRequested(); ++f)
      e.RunFrames(1);
  } else if (what == "close") {
    if (!net->CloseFullScreen()) Fail("ad close: no full-screen ad on screen");
  } else if (what == "showfail") {
    net->FailNextShow();
  } else {
    Fail("ad: expected fill, nofill, earn, watch, close or showfail, got '" + what + "'");
  }
}

void ScriptRunner::CmdNotYet(const Words& w, const char* layer) {
  // This counts as a failure, so a script that needs a layer which is not there cannot pass by
  // accident.
  Fail("'" + w[0].text + "' needs the " + layer + " layer, which this build does not have yet");
}

// ---------------------------------------------------------------- expects

void ScriptRunner::CmdExpect(const Words& w) {
  if (!Need(w, 2, "expect WHAT ...")) return;
  const std::string& what = w[1].text;
  if (what == "store") return ExpectStore(w);
  if (what == "kind") return ExpectKind(w);
  if (what == "field") return ExpectField(w);
  if (what == "active") return ExpectActive(w, true);
  if (what == "inactive") return ExpectActive(w, false);
  if (what == "enabled") return ExpectEnabled(w);
  if (what == "animator") return ExpectAnimator(w);
  // Several words are short for one registered field, read through ExpectNamedField: `expect fill`
  // reads Image.fillAmount, for example. A new shorthand of that kind needs only a line here.
  if (what == "text") return ExpectNamedField(w, "Text", "text", "text");
  if (what == "scale" || what == "position" || what == "rotation") return ExpectTransform(w);
  if (what == "fill") return ExpectNamedField(w, "Image", "fillAmount", "fill");
  // No class is given, so the first component on the object with a field named color is the one
  // read.
  if (what == "color") return ExpectNamedField(w, nullptr, "color", "color");
  if (what == "interactable") return ExpectNamedField(w, "Button", "interactable", "interactable");
  if (what == "anchor") return ExpectAnchor(w);
  if (what == "anchored") return ExpectNamedField(w, "RectTransform", "anchoredPosition", "anchored");
  if (what == "volume") return ExpectNamedField(w, "AudioSource", "volume", "volume");
  if (what == "listener") return ExpectListener(w);
  if (what == "timescale") return ExpectTimescale(w);
  if (what == "count") return ExpectCount(w);
  if (what == "scene") return ExpectScene(w);
  if (what == "log") return ExpectLog(w, true);
  if (what == "nolog") return ExpectLog(w, false);
  if (what == "call") return ExpectCall(w);
  if (what == "ads") return ExpectAds(w);
  if (what == "reminders") return ExpectReminders(w);
  if (what == "reminder") return ExpectReminder(w);
  Fail("unknown expect '" + what + "'");
}

// The stored kind, not the look of the expected text, picks the comparison: an int compares as a
// number, a string as text.
void ScriptRunner::ExpectStore(const Words& w) {
  if (!Need(w, 5, "expect store KEY OP VALUE")) return;
  auto op = ParseCompareOp(w[3].text);
  if (!op) return Fail("expect store: unknown operator '" + w[3].text + "'");
  cb::Store& store = cb::store::Current();
  const std::string& key = w[2].text;
  const std::string& want = w[4].text;
  auto kind = store.KindOf(key);
  const std::string desc = "store " + key + " " + CompareOpText(*op) + " " + want;
  // A key that is not there compares as the text <absent>, so `expect store KEY == <absent>`
  // checks that nothing has been stored under it.
  if (!kind) return Check(CompareText("<absent>", *op, want), desc, "<absent>");
  if (*kind == "int") {
    const int got = store.GetInt(key, 0);
    auto n = ParseNumber(want);
    // When the expected word is no number, the int is compared as text; this is what lets `!=
    // <absent>` pass for an int that is there.
    if (!n) return Check(CompareText(std::to_string(got), *op, want), desc, std::to_string(got));
    return Check(CompareNumbers(got, *op, *n, 0), desc, std::to_string(got));
  }
  const std::string got = store.GetString(key, "");
  // Ordering is by characters here, even if both texts look like numbers: a stored "10" is less
  // than "9".
  Check(CompareText(got, *op, want), desc, Quote(got));
}

void ScriptRunner::ExpectKind(const Words& w) {
  if (!Need(w, 4, "expect kind KEY int|string")) return;
  auto kind = cb::store::Current().KindOf(w[2].text);
  // A missing key fails whichever kind is asked for, and the message then shows <absent>.
  Check(kind && *kind == w[3].text, "kind of " + w[2].text + " " + w[3].text, kind ? *kind : "<absent>");
}

void ScriptRunner::ExpectField(const Words& w) {
  if (!Need(w, 5, "expect field Component.field OP VALUE [~TOL]")) return;
  auto op = ParseCompareOp(w[3].text);
  if (!op) return Fail("expect field: unknown operator '" + w[3].text + "'");
  std::optional<double> tol;
  // A sixth word that is not a tolerance is refused, not ignored, so a forgotten ~ does not
  // quietly fall back to the default tolerance.
  if (w.size() > 5 && !(tol = ParseTolerance(w[5].text)))
    return Fail("expect field: bad tolerance '" + w[5].text + "'");
  cb::Value v;
  std::string error;
  if (!ObjectQuery::Field(w[2].text, v, error)) return Fail("expect field: " + error);
  const bool ok = CompareValue(v, *op, w[4].text, tol, error);
  // Looked at before `ok`, which is false in this case too: the line would otherwise be reported
  // as a wrong value, when in truth its expected text does not fit the field's kind.
  if (!error.empty()) return Fail("expect field " + w[2].text + ": " + error);
  Check(ok, w[2].text + " " + CompareOpText(*op) + " " + w[4].text, v.ToString());
}

void ScriptRunner::ExpectActive(const Words& w, bool active) {
  if (!Need(w, 3, "expect active|inactive OBJECT")) return;
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[2].text, error);
  if (!g) {
    // An object that is gone is not active.
    if (!active && error.rfind("no object named", 0) == 0) return Check(true, "", "");
    return Fail("expect " + w[1].text + ": " + error);
  }
  // One whose destroy is queued is as good as gone.
  const bool isActive = g->activeInHierarchy() && !g->destroyQueued();
  Check(isActive == active, w[2].text + (active ? " active" : " inactive"), isActive ? "active" : "inactive");
}

void ScriptRunner::ExpectEnabled(const Words& w) {
  if (!Need(w, 6, "expect enabled OBJECT WHAT == true|false")) return;
  if (w[4].text != "==" || (w[5].text != "true" && w[5].text != "false"))
    return Fail("expect enabled: expected '== true' or '== false'");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[2].text, error);
  if (!g) return Fail("expect enabled: " + error);
  const char* cls = ClassForWhat(w[3].text);
  // A word without a short form is taken as a class name as it stands, which makes any registered
  // component class usable here.
  const std::string className = cls ? cls : w[3].text;
  if (!cb::names::FindClass(className)) return Fail("expect enabled: no class named '" + className + "'");
  cb::Component* c = ObjectQuery::ComponentOn(*g, className);
  if (!c) return Fail("expect enabled: " + g->name + " has no " + className);
  const bool want = w[5].text == "true";
  // Asks for the component's enabled flag, not for isActiveAndEnabled as the hook-calling commands
  // do.
  Check(c->enabled() == want, w[2].text + " " + className + " enabled == " + w[5].text,
        c->enabled() ? "true" : "false");
}

void ScriptRunner::ExpectAnimator(const Words& w) {
  if (!Need(w, 6, "expect animator OBJECT PARAM == VALUE")) return;
  if (w[4].text != "==") return Fail("expect animator: only == is known, got '" + w[4].text + "'");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[2].text, error);
  if (!g) return Fail("expect animator: " + error);
  auto* anim = g->GetComponent<cb::Animator>();
  if (!anim) return Fail("expect animator: " + g->name + " has no Animator");
  const std::string& param = w[3].text;
  const std::string& want = w[5].text;
  const std::string desc = "animator " + param + " of " + w[2].text + " == " + want;
  // The expected text decides how the parameter is read: true or false asks for a bool, a number
  // for an integer.
  if (want == "true" || want == "false") {
    const bool got = anim->GetBool(param);
    return Check(got == (want == "true"), desc, got ? "true" : "false");
  }
  auto n = ParseNumber(want);
  if (!n) return Fail("expect animator: expected true, false or a whole number, got '" + want + "'");
  const int got = anim->GetInteger(param);
  // The integer is compared with a double, so an expected 2.5 passes the parsing above but can
  // match no value.
  Check(got == *n, desc, std::to_string(got));
}

// Compares a field picked by its name on an object's components. With `className` null a component
// of any class may supply it. `what` is the word the script used and serves only the messages.
void ScriptRunner::ExpectNamedField(const Words& w, const char* className, const char* field, const char* what) {
  if (!Need(w, 5, "expect WHAT OBJECT OP VALUE [~TOL]")) return;
  auto op = ParseCompareOp(w[3].text);
  if (!op) return Fail(std::string("expect ") + what + ": unknown operator '" + w[3].text + "'");
  std::optional<double> tol;
  if (w.size() > 5 && !(tol = ParseTolerance(w[5].text)))
    return Fail(std::string("expect ") + what + ": bad tolerance '" + w[5].text + "'");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[2].text, error);
  if (!g) return Fail(std::string("expect ") + what + ": " + error);
  // The first component on the object that has the field (of the class, when one is named).
  const cb::Field* f = nullptr;
  cb::Component* owner = nullptr;
  for (auto& c : g->components()) {
    if (className) {
      const cb::ClassInfo* cls = cb::names::FindClass(className);
      // A component of another class is passed over, and so is one of the right class that lacks
      // the field; the search goes on behind it.
      if (!cls || !c->GetClassInfo().IsA(*cls)) continue;
    }
    // Assigns and tests at once: `f` is null again after a component without the field, so after
    // the loop it tells whether the search found one.
    if ((f = c->GetClassInfo().FindField(field))) {
      owner = c.get();
      break;
    }
  }
  if (!f)
    return Fail(std::string("expect ") + what + ": " + g->name + " has no " +
                (className ? className : "component with a") + " " + field);
  const cb::Value v = f->get(owner);
  const bool ok = CompareValue(v, *op, w[4].text, tol, error);
  if (!error.empty()) return Fail(std::string("expect ") + what + ": " + error);
  Check(ok, std::string(what) + " of " + w[2].text + " " + CompareOpText(*op) + " " + w[4].text, v.ToString());
}

// Compares both corners of the anchor with one expected point, so == holds only where the two
// coincide or differ just in a component written as `*` or within the default tolerance.
void ScriptRunner::ExpectAnchor(const Words& w) {
  if (!Need(w, 5, "expect anchor OBJECT == X,Y")) return;
  auto op = ParseCompareOp(w[3].text);
  if (!op) return Fail("expect anchor: unknown operator '" + w[3].text + "'");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[2].text, error);
  if (!g) return Fail("expect anchor: " + error);
  auto* rt = g->GetComponent<cb::RectTransform>();
  if (!rt) return Fail("expect anchor: " + g->name + " has no RectTransform");
  const cb::Value lo(rt->anchorMin()), hi(rt->anchorMax());
  // != is worked out by turning round the whole equality at the end. With corners 0,0 and 1,1, `!=
  // 0,0` passes because not both are equal; testing != on each corner would fail it, since the
  // first one does equal 0,0.
  const bool okMin = CompareValue(lo, *op == CompareOp::Ne ? CompareOp::Eq : *op, w[4].text, std::nullopt, error);
  if (!error.empty()) return Fail("expect anchor: " + error);
  const bool okMax = CompareValue(hi, *op == CompareOp::Ne ? CompareOp::Eq : *op, w[4].text, std::nullopt, error);
  // The two corners are printed once when they read the same, else as a range.
  const std::string got = lo.ToString() == hi.ToString() ? lo.ToString() : lo.ToString() + " to " + hi.ToString();
  Check(*op == CompareOp::Ne ? !(okMin && okMax) : (okMin && okMax),
        "anchor of " + w[2].text + " " + CompareOpText(*op) + " " + w[4].text, got);
}

void ScriptRunner::ExpectTransform(const Words& w) {
  if (!Need(w, 5, "expect scale|position|rotation OBJECT == X,Y,Z [~TOL]")) return;
  auto op = ParseCompareOp(w[3].text);
  if (!op) return Fail("expect " + w[1].text + ": unknown operator '" + w[3].text + "'");
  std::optional<double> tol;
  if (w.size() > 5 && !(tol = ParseTolerance(w[5].text)))
    return Fail("expect " + w[1].text + ": bad tolerance '" + w[5].text + "'");
  std::string error;
  cb::GameObject* g = ObjectQuery::Object(w[2].text, error);
  if (!g) return Fail("expect " + w[1].text + ": " + error);
  const cb::Transform& t = g->transform();
  // These are the local values, relative to the parent, and the rotation is in Euler angles.
  const cb::Vec3 v = w[1].text == "scale"      ? t.localScale()
                     : w[1].text == "position" ? t.localPosition()
                                               : t.localEulerAngles();
  const bool ok = CompareValue(cb::Value(v), *op, w[4].text, tol, error);
  if (!error.empty()) return Fail("expect " + w[1].text + ": " + error);
  Check(ok, w[1].text + " of " + w[2].text + " " + CompareOpText(*op) + " " + w[4].text, cb::Value(v).ToString());
}

void ScriptRunner::ExpectListener(const Words& w) {
  if (!Need(w, 4, "expect listener OP X")) return;
  const cb::ClassInfo* cls = cb::names::FindClass("AudioListener");
  const cb::Field* f = cls ? cls->FindField("volume") : nullptr;
  // When the class or its volume field is not registered, the line is reported as needing the
  // audio layer.
  if (!f) return CmdNotYet(w, "audio");
  auto op = ParseCompareOp(w[2].text);
  if (!op) return Fail("expect listener: unknown operator '" + w[2].text + "'");
  std::string error;
  // The field is read without an object, so volume has to be registered as a static field of the
  // class.
  const cb::Value v = f->get(nullptr);
  const bool ok = CompareValue(v, *op, w[3].text, std::nullopt, error);
  if (!error.empty()) return Fail("expect listener: " + error);
  Check(ok, std::string("listener ") + CompareOpText(*op) + " " + w[3].text, v.ToString());
}

void ScriptRunner::ExpectTimescale(const Words& w) {
  if (!Need(w, 4, "expect timescale OP X")) return;
  auto op = ParseCompareOp(w[2].text);
  auto n = ParseNumber(w[3].text);
  if (!op || !n) return Fail("expect timescale: expected OP X, got '" + w[2].text + " " + w[3].text + "'");
  const double got = host_.engine().time().timeScale;
  // The command stores the scale as a float, so 0.1 comes back as about 0.1000000015; the small
  // tolerance makes that equal to a written 0.1.
  Check(CompareNumbers(got, *op, *n, 1e-6), std::string("timescale ") + CompareOpText(*op) + " " + w[3].text,
        cb::Value(got).ToString());
}

void ScriptRunner::ExpectCount(const Words& w) {
  if (!Need(w, 5, "expect count NAME OP N")) return;
  auto op = ParseCompareOp(w[3].text);
  auto n = ParseNumber(w[4].text);
  if (!op || !n) return Fail("expect count: expected OP N, got '" + w[3].text + " " + w[4].text + "'");
  int count = 0;
  // Compares the whole name as written: forms such as tag:TAG are not understood here. An object
  // waiting to be destroyed no longer counts, in line with `expect inactive`.
  for (cb::GameObject* g : host_.engine().Objects())
    if (g->name == w[2].text && !g->destroyQueued()) ++count;
  Check(CompareNumbers(count, *op, *n, 0), "count of " + w[2].text + " " + CompareOpText(*op) + " " + w[4].text,
        std::to_string(count));
}

void ScriptRunner::ExpectScene(const Words& w) {
  if (!Need(w, 3, "expect scene NAME")) return;
  const std::string& got = host_.engine().SceneName();
  Check(got == w[2].text, "scene " + w[2].text, got.empty() ? "<none>" : got);
}

// Searches the log from the mark on. A match for log moves the mark behind that line, so
// successive expects must match in order and a line serves only once; nolog and a failed log leave
// the mark alone. With the lines A, B, A, `expect log A` puts the mark at 1, and `expect nolog A`
// then fails on the last line.
void ScriptRunner::ExpectLog(const Words& w, bool present) {
  if (!Need(w, 3, "expect log|nolog \"TEXT\"")) return;
  const auto& lines = cb::log::History();
  const std::string& text = w[2].text;
  for (std::size_t i = logMark_; i < lines.size(); ++i) {
    if (lines[i].text.find(text) == std::string::npos) continue;
    if (present) {
      logMark_ = i + 1;
      return Check(true, "", "");
    }
    return Check(false, "no log line with " + Quote(text), Quote(lines[i].text));
  }
  if (present) return Check(false, "a log line with " + Quote(text), "none");
  Check(true, "", "");
}

// ---------------------------------------------------------------- set, expect call, ads, reminders

void ScriptRunner::CmdSet(const Words& w) {
  if (!Need(w, 3, "set Component.field VALUE")) return;
  const std::string& target = w[1].text;
  ComponentQuery q;
  std::string rest, error;
  if (!ObjectQuery::ParseComponent(target, q, rest, error))
    return Fail(error.empty() ? "set: no class named '" + target.substr(0, target.find_first_of(".#[")) + "'"
                              : "set: " + error);
  if (rest.size() < 2 || rest[0] != '.') return Fail("set: expected Component.field, got '" + target + "'");
  const std::string field = rest.substr(1);
  // Turned down before the lookup, so the message speaks of the list element and not of an unknown
  // field.
  if (field.find('[') != std::string::npos) return Fail("set: " + target + ": one element of a list cannot be set");
  const cb::Field* f = q.cls->FindField(field);
  if (!f) return Fail("set: no field " + q.cls->name + "." + field);
  // A field may be registered without a setter; it can then be read by expects but not written
  // from a script.
  if (!f->set) return Fail("set: " + q.cls->name + "." + field + " cannot be set by name");
  cb::Object* self = nullptr;
  // A static field belongs to the class, so no live component is needed and `self` stays null for
  // the read and the write below.
  if (!f->isStatic) {
    self = ObjectQuery::Find(q);
    if (!self) return Fail("set: no live " + target.substr(0, target.size() - rest.size()));
  }
  cb::Value v;
  std::string kind;
  // The present value is read first because its kind decides how the text is understood.
  if (!ParseValueLike(f->get(self), w[2].text, v, kind))
    return Fail("set: " + q.cls->name + "." + field + " takes " + kind + ", got '" + w[2].text + "'");
  // The setter has the last word: a text of the right kind may still be a value the field does not
  // accept.
  if (!f->set(self, v)) return Fail("set: " + w[2].text + " does not fit " + q.cls->name + "." + field);
}

void ScriptRunner::ExpectCall(const Words& w) {
  static const char* kUsage = "expect call Component.Operation [ARG...] OP VALUE [~TOL]";
  if (!Need(w, 5, kUsage)) return;
  CallTarget t;
  if (!FindOperation("expect call", w[2].text, t)) return;
  // The parameter count places the words behind it: arguments start at index 3, then come OP at 3
  // + n, VALUE at 4 + n and the tolerance at 5 + n. With two parameters the line has 7 words, or 8
  // with a tolerance.
  const std::size_t n = t.op->params.size();
  if (w.size() < 5 + n || w.size() > 6 + n)
    return Fail("expect call: " + t.name + " takes " + std::to_string(n) + " argument(s), then OP VALUE [~TOL]");
  cb::ValueList args;
  if (!ParseArguments("expect call", w, 3, *t.op, args)) return;
  auto op = ParseCompareOp(w[3 + n].text);
  if (!op) return Fail("expect call: unknown operator '" + w[3 + n].text + "'");
  std::optional<double> tol;
  if (w.size() > 5 + n && !(tol = ParseTolerance(w[5 + n].text)))
    return Fail("expect call: bad tolerance '" + w[5 + n].text + "'");
  if (!t.op->isStatic && !t.self) return Fail("expect call: no live " + t.selfName);
  // The operation runs only after the operator, the tolerance and the arguments have been
  // accepted, because it may change the game; a line with a mistake in those has no effect.
  const cb::Value got = t.op->invoke(t.self, args);
  // Known only after the call, so the operation has already had its effect when this fails.
  if (got.IsNone()) return Fail("expect call: " + t.name + " returns nothing to compare");
  std::string desc = "call " + t.name;
  for (std::size_t i = 0; i < n; ++i) desc += " " + w[3 + i].text;
  std::string error;
  const bool ok = CompareValue(got, *op, w[4 + n].text, tol, error);
  if (!error.empty()) return Fail("expect call " + t.name + ": " + error);
  Check(ok, desc + " " + CompareOpText(*op) + " " + w[4 + n].text, got.ToString());
}

namespace {
std::optional<cb::ads::AdFormat> FormatNamed(const std::string& name) {
  using cb::ads::AdFormat;
  if (name == "interstitial") return AdFormat::Interstitial;
  if (name == "rewarded") return AdFormat::Rewarded;
  if (name == "appopen") return AdFormat::AppOpen;
  if (name == "banner") return AdFormat::Banner;
  if (name == "native") return AdFormat::Native;
  return std::nullopt;
}
}  // namespace

void ScriptRunner::ExpectAds(const Words& w) {
  static const char* kUsage =
      "expect ads requests FORMAT OP N | expect ads banner|medium visible|hidden | expect ads banner|medium unit == ID";
  if (!Need(w, 4, kUsage)) return;
  cb::ads::SimulatedNetwork* net = cb::ads::Simulated();
  if (!net) return CmdNotYet(w, "ads");
  const std::string& what = w[2].text;
  if (what == "requests") {
    // The check at the top covers only the short visible and hidden form; requests and unit also
    // read an operator and a value, so they ask for 6 words.
    if (!Need(w, 6, kUsage)) return;
    auto format = FormatNamed(w[3].text);
    if (!format)
      return Fail("expect ads requests: expected interstitial, rewarded, appopen, banner or native, got '" + w[3].text +
                  "'");
    auto op = ParseCompareOp(w[4].text);
    auto n = ParseNumber(w[5].text);
    if (!op || !n) return Fail("expect ads requests: expected OP N, got '" + w[4].text + " " + w[5].text + "'");
    const int got = net->LoadsRequested(*format);
    return Check(CompareNumbers(got, *op, *n, 0),
                 "ads requests " + w[3].text + " " + CompareOpText(*op) + " " + w[5].text, std::to_string(got));
  }
  if (what != "banner" && what != "medium") return Fail(std::string("usage: ") + kUsage);
  const cb::ads::AdSize size = what == "banner" ? cb::ads::AdSize::Banner : cb::ads::AdSize::MediumRectangle;
  // The view of that size the manager made (it makes one of each and keeps it).
  std::optional<cb::ads::BannerOverlay> view;
  for (const cb::ads::BannerOverlay& b : net->Banners())
    if (b.size == size) view = b;
  const std::string& check = w[3].text;
  if (check == "visible" || check == "hidden") {
    const bool visible = view && view->visible;
    return Check(visible == (check == "visible"), "ads " + what + " " + check, visible ? "visible" : "hidden");
  }
  if (check == "unit") {
    if (!Need(w, 6, kUsage)) return;
    auto op = ParseCompareOp(w[4].text);
    if (!op) return Fail("expect ads " + what + " unit: unknown operator '" + w[4].text + "'");
    const std::string got = view ? view->adUnitId : "<none>";
    return Check(CompareText(got, *op, w[5].text), "ads " + what + " unit " + CompareOpText(*op) + " " + w[5].text,
                 view ? Quote(got) : got);
  }
  Fail(std::string("usage: ") + kUsage);
}

namespace {
// Gives nullptr both when no notification centre is set and when the present one is of another
// kind, since the list of pending reminders is read through the desktop class. HasCurrent is asked
// before Current is used.
const cb::DesktopNotificationCenter* Reminders() {
  if (!cb::notifications::HasCurrent()) return nullptr;
  return dynamic_cast<const cb::DesktopNotificationCenter*>(&cb::notifications::Current());
}
}  // namespace

void ScriptRunner::ExpectReminders(const Words& w) {
  if (!Need(w, 5, "expect reminders count OP N")) return;
  if (w[2].text != "count") return Fail("usage: expect reminders count OP N");
  auto op = ParseCompareOp(w[3].text);
  auto n = ParseNumber(w[4].text);
  if (!op || !n) return Fail("expect reminders: expected OP N, got '" + w[3].text + " " + w[4].text + "'");
  const cb::DesktopNotificationCenter* center = Reminders();
  if (!center) return Fail("expect reminders: no reminder centre that keeps its reminders");
  // Counts the reminders pending at this moment, whatever their text or due time.
  const int got = static_cast<int>(center->Pending().size());
  Check(CompareNumbers(got, *op, *n, 0), std::string("reminders count ") + CompareOpText(*op) + " " + w[4].text,
        std::to_string(got));
}

void ScriptRunner::ExpectReminder(const Words& w) {
  static const char* kUsage = "expect reminder I text|title|icon|hours OP VALUE";
  if (!Need(w, 6, kUsage)) return;
  auto index = ParseNumber(w[2].text);
  // Reminders are numbered from 1, so 0 is refused, and so is a fraction such as 1.5.
  if (!index || *index < 1 || *index != static_cast<int>(*index))
    return Fail("expect reminder: expected the reminder's number from 1, got '" + w[2].text + "'");
  const std::string& part = w[3].text;
  if (part != "text" && part != "title" && part != "icon" && part != "hours")
    return Fail(std::string("usage: ") + kUsage);
  auto op = ParseCompareOp(w[4].text);
  if (!op) return Fail("expect reminder: unknown operator '" + w[4].text + "'");
  const cb::DesktopNotificationCenter* center = Reminders();
  if (!center) return Fail("expect reminder: no reminder centre that keeps its reminders");
  const std::vector<cb::PendingReminder> pending = center->Pending();
  const auto i = static_cast<std::size_t>(*index);
  // This must come before the index is used: with two reminders, number 2 reads pending[1] and
  // number 3 is reported.
  if (i > pending.size())
    return Fail("expect reminder: there are " + std::to_string(pending.size()) + " reminders, no " + w[2].text);
  const cb::PendingReminder& r = pending[i - 1];
  const std::string desc = "reminder " + w[2].text + " " + part + " " + CompareOpText(*op) + " " + w[5].text;
  if (part == "hours") {
    auto want = ParseNumber(w[5].text);
    if (!want) return Fail("expect reminder: expected a number of hours, got '" + w[5].text + "'");
    // Measured from when the reminder was scheduled, not from now, so the result does not shrink
    // as time passes: 5400 seconds are 1.5 hours.
    const double hours = static_cast<double>(r.dueAt - r.scheduledAt) / 3600.0;
    return Check(CompareNumbers(hours, *op, *want, 1e-6), desc, cb::Value(hours).ToString());
  }
  // Refers into `pending`, which is held in this method and so outlives the check. Only icon is
  // left for the last branch, because the other words were refused above.
  const std::string& got = part == "text"    ? r.notification.message
                           : part == "title" ? r.notification.title
                                             : r.notification.largeIcon;
  Check(CompareText(got, *op, w[5].text), desc, Quote(got));
}

}  // namespace curbside
