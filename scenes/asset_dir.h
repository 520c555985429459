#pragma once
// Where the game's content files live. $CURBSIDE_ASSETS names another copy
// (packaging, and tests that break a file on purpose); else the copy installed
// beside the program (bin/../share/curbside); else the assets/ folder of the
// source tree the program was built from, which is how a build tree runs.
#include <string>

namespace curbside {

/// $CURBSIDE_ASSETS when set, else the first of the installed and the build tree's
/// folders that holds the game's files.
std::string AssetDir();

}  // namespace curbside
