#pragma once
// Keeps a folder of the browser's in-memory file system in the page's
// IndexedDB, so the store file lives on across visits: the folder is filled
// from IndexedDB before the game opens anything in it, and written back
// whenever the store reports new changes. Browser builds only; main thread.
#include <string>

namespace cb {

class Store;

class BrowserStorage {
 public:
  /// Mounts IndexedDB at `dir` (made when missing) and starts reading what an earlier visit kept there.
  explicit BrowserStorage(std::string dir);
  BrowserStorage(const BrowserStorage&) = delete;
  BrowserStorage& operator=(const BrowserStorage&) = delete;

  /// Whether the read has ended (an error leaves an error line and an empty folder); open files only after it.
  bool loaded() const;
  /// Starts writing the folder back when `store` has changed since the last call; a write
  /// that starts while another runs follows it.
  void PersistChanges(const Store& store);
  /// Whether a write to IndexedDB is under way.
  bool persisting() const;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  long long persistedChanges_ = 0;
};

}  // namespace cb
