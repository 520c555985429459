#include "scenes/asset_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace curbside {

namespace {

// The folder of the running program; empty where the system does not tell.
std::filesystem::path ProgramDir() {
#ifdef __linux__
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
#endif
  return {};
}

std::string FindAssetDir() {
  // An install keeps the program and its files apart by a fixed relative path, so the
  // whole tree can move (a prefix, an unpacked package) and still find them.
  if (const std::filesystem::path dir = ProgramDir(); !dir.empty()) {
    const std::filesystem::path installed = (dir / CURBSIDE_INSTALLED_ASSET_DIR).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed / "cars.json", ec)) return installed.string();
  }
  return CURBSIDE_ASSET_DIR;
}

}  // namespace

std::string AssetDir() {
  if (const char* dir = std::getenv("CURBSIDE_ASSETS"); dir && *dir) return dir;
  static const std::string found = FindAssetDir();
  return found;
}

}  // namespace curbside
