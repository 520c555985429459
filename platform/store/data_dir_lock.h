#pragma once
// One process owns a data directory at a time. Two copies of the game on one
// store would each write over the other's values (coins added by one vanish
// at the other's next write), so the game takes an advisory lock (flock) on a
// lock file beside the store, progress.db.lock, for as long as it runs. The
// system lets go of it when the process ends, however it ends. Readers that
// only read (the reminder list) need no lock.
#include <memory>
#include <string>

namespace cb {

class DataDirLock {
 public:
  /// Takes the lock of `dir` (made if missing). Null when it is not taken: `heldElsewhere` tells
  /// whether another process holds it; otherwise `problem` says why it could not be taken.
  static std::unique_ptr<DataDirLock> Take(const std::string& dir, bool& heldElsewhere, std::string& problem);
  /// The lock file of a data directory.
  static std::string FileOf(const std::string& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace cb
