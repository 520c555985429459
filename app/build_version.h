#pragma once
// What `curbside --version` prints: "curbside 1.2.3", with " (git COMMIT)" when
// the program was built from a git checkout. Defined in a file the build writes
// (cmake/write_version.cmake).

namespace curbside {

const char* BuildVersion();

}  // namespace curbside
