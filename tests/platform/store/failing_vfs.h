#pragma once
// A SQLite file system that fails on demand, for the store's tests of a full
// disk and of a place it may not use. While one lives it is SQLite's default:
// every connection opened meanwhile goes through it, and it hands every call to
// the real one, except for files under the given path while a failure is set.
#include <string>

struct sqlite3_vfs;

namespace cb::test {

class FailingVfs {
 public:
  enum class Failure {
    None,
    OutOfSpace,  // writes, truncation and growing the shared memory fail, as on a full disk
    NoAccess,    // opening fails, and so does every read and write of a file already open
  };

  /// Becomes SQLite's default file system (the previous one comes back when it goes).
  explicit FailingVfs(std::string pathPrefix);
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  /// From now on, files under the prefix fail this way (None: they work again).
  void Set(Failure failure);
  Failure failure() const;
  /// Calls refused so far.
  int refused() const;

 private:
  sqlite3_vfs* vfs_;
};

}  // namespace cb::test
