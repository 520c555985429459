#pragma once
// Reading the game's data files (courses, the car catalogue): what a problem in one
// looks like, and the small rules every such file shares.

#include <string>

namespace cb {

// A problem in a data file: where (a path like obstacles[2].position) and what.
struct DataError {
  std::string path;
  std::string problem;

  // The one line shown for it: "level03.json: bay.size: expected ...".
  std::string Describe(const std::string& fileName) const;
};

// A number as the messages print it: 0.05, 1000, 2.5.
std::string FormatNumber(float x);

// Notes for the reader ("_comment", "_units", "notes") may stand in any object.
bool IsNote(const std::string& key);

}  // namespace cb
