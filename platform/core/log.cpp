/*
 * Records each written line in one process-wide state and echoes it as the flags there allow.
 * Write stores first and filters after, so echo off or quiet on leaves the history complete.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace cb::log {

namespace {
struct State {
  bool verbose = false;
  bool echo = true;
  bool quiet = false;
  std::vector<Line> history;
};
State& S() {
  static State s;
  return s;
}
void Write(Level level, std::string_view text) {
  State& s = S();
  s.history.push_back({level, std::string(text)});
  if (!s.echo || (s.quiet && level != Level::Error)) return;
  std::FILE* out = level == Level::Error ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  // Flushed at once, so the error is out even if the caller aborts next.
  if (level == Level::Error) std::fflush(out);
}
}  // namespace

void Info(std::string_view text) { Write(Level::Info, text); }
void Error(std::string_view text) { Write(Level::Error, text); }
void Trace(std::string_view text) {
  // With verbose off a trace line does not reach the history either.
  if (S().verbose) Write(Level::Trace, text);
}
void SetVerbose(bool on) { S().verbose = on; }
bool Verbose() { return S().verbose; }
void SetEcho(bool on) {
  S().echo = on;
  std::fflush(stdout);
}
void SetQuiet(bool on) {
  S().quiet = on;
  std::fflush(stdout);
}
const std::vector<Line>& History() { return S().history; }
void Clear() { S().history.clear(); }

}  // namespace cb::log
