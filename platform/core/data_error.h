#pragma once
// Reading the game's data files (courses, the car catalogue): what a problem in one
// looks like, and the small rules every such file shares.

#include <cstddef>
#include <string>
#include <string_view>

namespace cb {

// A problem in a data file: where (a path like obstacles[2].position) and what.
struct DataError {
  std::string path;
  std::string problem;

  // The one line shown for it: "level03.json: bay.size: expected ...". The path holds the
  // file's own keys, so it is shown through Printable.
  std::string Describe(const std::string& fileName) const;
};

/// Outside text (a key of a data file, a word of the command line or of a script) as an error
/// line may quote it: control characters and bytes that are not UTF-8 escaped (\n, \t, \x1b),
/// and cut after `limit` characters with "…". Error lines stay one line, and short.
std::string Printable(std::string_view text, std::size_t limit = 80);

// A number as the messages print it: 0.05, 1000, 2.5.
std::string FormatNumber(float x);

// Notes for the reader ("_comment", "_units", "notes") may stand in any object.
bool IsNote(const std::string& key);

}  // namespace cb
