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
  explicit BrowserStorage(const std::string& dir);
  BrowserStorage(const BrowserStorage&) = delete;
  BrowserStorage& operator=(const BrowserStorage&) = delete;

  /// Whether the read has ended (a failed one says so on the console and leaves the folder empty); open files only
  /// after it.
  bool loaded() const;
  /// Starts writing the folder back when `store` has changed since the last call; a write
  /// that starts while another runs follows it.
  void PersistChanges(const Store& store);

 private:
  long long persistedChanges_ = 0;
};

}  // namespace cb
