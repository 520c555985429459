#pragma once
// Where the game's content files live: the assets/ folder of the source tree
// the game was built from, unless $CURBSIDE_ASSETS names another copy
// (packaging, and tests that break a file on purpose).
#include <string>

namespace curbside {

/// $CURBSIDE_ASSETS when set, else the built-in assets/ folder.
std::string AssetDir();

}  // namespace curbside
