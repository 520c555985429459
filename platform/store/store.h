#pragma once
// The persistent key-value store: each key holds either a 32-bit integer or a
// string. It lives in one SQLite file (progress.db in the data directory),
// table prefs(key, kind, value), in WAL mode with synchronous=NORMAL.
//
// A browser's file system has no memory shared between processes for a WAL
// and no other process to share the file with: there the store keeps its
// journal in memory and holds the file's lock alone (StoreJournal::Memory).
//
// Every write is its own transaction, committed before the call returns, so a
// killed process loses nothing it was told was written. Automatic checkpoints
// are off: a write only appends to the WAL, and the engine folds the WAL back
// into the main file at scene loads (StoreCheckpointer), where a pause of a
// few milliseconds goes unnoticed, and once when the file is opened.
//
// Nothing here throws or reports errors to the caller. Only a file that SQLite
// itself finds at fault (not a database, malformed, failing its integrity
// check, or a prefs table that cannot be used) is moved aside (never
// overwritten) and the store starts fresh. Any other failure (out of space,
// permissions, locks, I/O), at the open or at a write, leaves the file where
// it is: the store goes on from a copy in memory of what it could read (or of
// nothing), says so in one error line, and tries the file again at every
// Retry() (the engine's scene loads). Once the file can be used, the keys
// changed meanwhile are written into it, and only those: values read back from
// the file stay as the file has them, and defaults never replace progress.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cb {

enum class StoreJournal {
  Wal,     // the file may be read by other processes while the game runs (desktop)
  Memory,  // one connection alone, rollback journal in memory (the browser)
};

#ifdef __EMSCRIPTEN__
inline constexpr StoreJournal kDefaultStoreJournal = StoreJournal::Memory;
#else
inline constexpr StoreJournal kDefaultStoreJournal = StoreJournal::Wal;
#endif

class Store {
 public:
  /// Opens (or creates) the store file at `path`, creating its parent directories. Never null.
  static std::unique_ptr<Store> Open(const std::string& path, StoreJournal journal = kDefaultStoreJournal);
  /// A store that lives in memory only and is gone when destroyed (tests, fallback).
  static std::unique_ptr<Store> OpenInMemory();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// The integer under `key`; `def` when absent or when the key holds a string.
  int GetInt(std::string_view key, int def = 0);
  /// The string under `key`; `def` when absent or when the key holds an integer.
  std::string GetString(std::string_view key, std::string_view def = "");
  /// Stores an integer (replacing a value of either kind), committed on return. False when it did not reach the
  /// file: the value is then held in memory and written at a later Retry() (the first failure is an error line).
  bool SetInt(std::string_view key, int value);
  /// Stores a string, as SetInt does.
  bool SetString(std::string_view key, std::string_view value);
  /// Whether `key` holds a value of either kind.
  bool HasKey(std::string_view key);
  /// "int" or "string" for a stored key; nullopt when absent.
  std::optional<std::string> KindOf(std::string_view key);
  /// Removes `key` (absent is fine); false (and an error line) on failure.
  bool DeleteKey(std::string_view key);
  /// Removes every key of prefs, `platform.` ones included; other tables in the file are left alone.
  bool DeleteAll();

  /// Copies the WAL back into the main file without waiting on other readers; true when nothing is left behind.
  bool Checkpoint();
  /// While the store runs from memory for want of its file: tries the file again and, when it can be used,
  /// writes the keys changed meanwhile into it and goes on with the file. True when the store is on its file
  /// (or never had one). Quiet when the file still cannot be used.
  bool Retry();

  /// The path the store was opened on (":memory:" for OpenInMemory).
  const std::string& path() const { return path_; }
  /// False when the store could not use its file and keeps its values in memory only.
  bool persistent() const { return persistent_; }
  /// Writes that did not reach the file since the store was opened (0 for a store opened in memory).
  long long failedWrites() const { return failedWrites_; }
  /// Changes whenever the store moves between its file and a copy in memory (Handle() changes with it).
  std::uint64_t connection() const { return connection_; }
  /// Rows written through this connection since it opened, other tables in the file included; grows with every write.
  long long changeCount() const;
  /// The open connection, for other platform tables in the same file (reminders). Keep out of prefs.
  sqlite3* Handle() const { return db_; }

 private:
  struct Statements;
  enum class Outcome { Ok, Bad, Failed };

  using Binder = void (*)(sqlite3_stmt*, std::string_view key, const void* value);

  Store();
  Outcome OpenFile(bool fileExisted, std::string& reason);
  void OpenFallback();
  void RunFromCopy(sqlite3* source, const std::string& why);
  bool MoveToMemory();
  bool WriteChangesInto(sqlite3* copy, sqlite3* file, bool everything);
  Outcome Prepare(bool fileExisted, std::string& reason);
  Outcome PrepareStatements(std::string& reason);
  Outcome ProbeWrites(std::string& reason);
  void Close(bool leaveFilesAlone);
  bool Change(sqlite3_stmt* Statements::*which, std::string_view what, std::string_view key, Binder bind,
              const void* value);
  void ReadFailed(std::string_view key, int rc);
  void Say(const std::string& line) const;

  std::string path_;
  StoreJournal journal_ = StoreJournal::Wal;
  bool persistent_ = false;
  bool wantsFile_ = false;  // opened on a path: a copy in memory is a stand-in, tried again at Retry()
  bool retrying_ = false;   // a failed retry says nothing new
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  // While on a copy in memory: the keys changed since, and whether every key was deleted.
  std::set<std::string, std::less<>> unsaved_;
  bool unsavedAll_ = false;
  long long failedWrites_ = 0;
  std::uint64_t connection_ = 0;
};

namespace store {
/// Makes `store` the process-wide current store (null clears it); the previous one is closed.
void SetCurrent(std::unique_ptr<Store> store);
/// The current store; without one, an error line and a fresh in-memory store that becomes current.
Store& Current();
/// Whether a current store has been set.
bool HasCurrent();
}  // namespace store

}  // namespace cb
