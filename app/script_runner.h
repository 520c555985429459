#pragma once
// Runs a scenario script against the live game on the virtual clock: one
// command a line, `#` comments. Each failed expect prints
// "FILE:LINE: expected ..., got ..."; a line that cannot run prints
// "FILE:LINE: ..." naming what is missing. Both count as failed; the run goes
// on. The last line is "N passed, M failed".
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/script_lexer.h"

namespace curbside {

class ScriptRunner {
 public:
  ScriptRunner(GameHost& host, std::string path);
  /// Runs the whole script; the exit code (0 only when nothing failed).
  int Run();
  /// Runs lines given as text (for tests); same counting as Run().
  int RunText(const std::string& text);

  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  using Words = std::vector<ScriptWord>;
  using Handler = std::function<void(ScriptRunner&, const Words&)>;

  /// An operation named by "Component.Operation" and the component it runs on (none for static ones).
  struct CallTarget {
    const cb::Operation* op = nullptr;
    cb::Component* self = nullptr;
    std::string name;      // Class.Operation
    std::string selfName;  // the component form as written
  };

  void RunLine(const std::string& line);
  void Fail(const std::string& message);
  void Check(bool ok, const std::string& expected, const std::string& got);
  bool Need(const Words& w, std::size_t count, const char* usage);
  bool Booted() const { return booted_; }

  // commands
  void CmdStore(const Words& w);
  void CmdScreenshot(const Words& w);
  void CmdStart(const Words& w);
  void CmdWait(const Words& w);
  void CmdFrames(const Words& w);
  void CmdTimescale(const Words& w);
  void CmdCall(const Words& w);
  void CmdClick(const Words& w);
  void CmdKey(const Words& w);
  void CmdTilt(const Words& w);
  void CmdTap(const Words& w);
  void CmdDrag(const Words& w);
  void CmdPause(const Words& w, bool paused);
  void CmdPress(const Words& w);
  void CmdRelease(const Words& w);
  void CmdWheel(const Words& w);
  void CmdTrigger(const Words& w);
  void CmdCollide(const Words& w);
  void CmdAd(const Words& w);
  void CmdSet(const Words& w);
  bool FindOperation(const std::string& cmd, const std::string& target, CallTarget& out);
  bool ParseArguments(const std::string& cmd, const Words& w, std::size_t first, const cb::Operation& op,
                      cb::ValueList& args);
  void CmdNotYet(const Words& w, const char* layer);
  void CmdExpect(const Words& w);

  // expects
  void ExpectStore(const Words& w);
  void ExpectKind(const Words& w);
  void ExpectField(const Words& w);
  void ExpectActive(const Words& w, bool active);
  void ExpectEnabled(const Words& w);
  void ExpectText(const Words& w);
  void ExpectTransform(const Words& w);
  void ExpectAnchor(const Words& w);
  void ExpectNamedField(const Words& w, const char* className, const char* field, const char* what);
  void ExpectAnimator(const Words& w);
  void ExpectListener(const Words& w);
  void ExpectTimescale(const Words& w);
  void ExpectCount(const Words& w);
  void ExpectScene(const Words& w);
  void ExpectLog(const Words& w, bool present);
  void ExpectCall(const Words& w);
  void ExpectAds(const Words& w);
  void ExpectReminders(const Words& w);
  void ExpectReminder(const Words& w);

  void RunFramesUntilLoaded();

  GameHost& host_;
  std::string path_;
  int lineNo_ = 0;
  int passed_ = 0;
  int failed_ = 0;
  bool booted_ = false;
  bool started_ = false;
  std::size_t logMark_ = 0;
  std::map<std::string, Handler, std::less<>> commands_;
};

}  // namespace curbside
