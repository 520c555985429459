/*
 * Gives tests a scratch directory that lasts as long as its object, whole-file byte access, and
 * the error entries of the platform log.
 */
#include "tests/platform/store/store_test_util.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/log.h"

namespace cb::test {

TempDir::TempDir() {
  // mkdtemp fills in the six X's in place, so the string must be writable and afterwards holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "cb-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ErrorLines() {
  std::vector<std::string> out;
  for (const log::Line& l : log::History())
    if (l.level == log::Level::Error) out.push_back(l.text);
  return out;
}

}  // namespace cb::test
