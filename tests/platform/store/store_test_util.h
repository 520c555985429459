#pragma once
// Small helpers for the store tests: a temporary directory and file bytes.
#include <string>
#include <vector>

namespace cb::test {

/// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// The whole file as bytes ("" when missing).
std::string ReadBytes(const std::string& path);
/// Replaces the file with these bytes.
void WriteBytes(const std::string& path, const std::string& bytes);
/// The error lines of the platform log since the last log::Clear().
std::vector<std::string> ErrorLines();

}  // namespace cb::test
