#include "scenes/asset_dir.h"

#include <cstdlib>

namespace curbside {

std::string AssetDir() {
  if (const char* dir = std::getenv("CURBSIDE_ASSETS"); dir && *dir) return dir;
  return CURBSIDE_ASSET_DIR;
}

}  // namespace curbside
