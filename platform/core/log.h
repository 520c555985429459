#pragma once
// The platform log: plain lines to stdout, error lines to stderr. Every line
// is also kept in memory so tests and scenario scripts can read what was said.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cb::log {

enum class Level { Info, Error, Trace };

struct Line {
  Level level;
  std::string text;
};

/// A plain line (stdout).
void Info(std::string_view text);
/// An error line (stderr).
void Error(std::string_view text);
/// A platform trace line; written only while verbose is on.
void Trace(std::string_view text);

void SetVerbose(bool on);
bool Verbose();
/// Whether lines are echoed to stdout/stderr (on by default; tests turn it off).
void SetEcho(bool on);
/// Quiet: plain lines are kept but not echoed (the autoplay driver's or a script's own lines are the
/// output). Error lines are echoed all the same: they are the record of what went wrong.
void SetQuiet(bool on);

/// Every line written since start (or since Clear()).
const std::vector<Line>& History();
void Clear();

}  // namespace cb::log
