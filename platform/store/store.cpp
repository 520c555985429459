#include "platform/store/store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/data_error.h"
#include "platform/core/log.h"

namespace cb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK(kind IN ('int','string')), "
    "value NOT NULL)";

// Only what SQLite itself reports of the file (not a database, malformed) is the
// file's fault and moves it aside. Out of space, permissions, locks and every
// other I/O error are the place's or the moment's, and leave the file be.
bool FileIsAtFault(int rc, bool /*fileExisted*/) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
  }
}

// A failed write that the file's place or the moment caused: the store goes on from memory.
bool PlaceFailed(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

// Copies every table of one open database into another (a file into memory).
bool CopyDatabase(sqlite3* from, sqlite3* into) {
  sqlite3_backup* b = sqlite3_backup_init(into, "main", from, "main");
  if (!b) return false;
  const int rc = sqlite3_backup_step(b, -1);
  sqlite3_backup_finish(b);
  return rc == SQLITE_DONE;
}

// The file opened only to read it, as far as it can be: first as usual, then without
// locks or shared memory (which a full disk or a read-only place may refuse).
sqlite3* OpenToRead(const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY;
    if (attempt == 1) {
      name = "file:";
      for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
          char hex[4];
          std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
          name += hex;
        } else {
          name += c;
        }
      }
      name += "?immutable=1";
      flags |= SQLITE_OPEN_URI;
    }
    if (!name.empty() && sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      const bool readable =
          sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr) == SQLITE_OK &&
          sqlite3_step(s) == SQLITE_ROW;
      sqlite3_finalize(s);
      if (readable) return db;
    }
    sqlite3_close_v2(db);
  }
  return nullptr;
}

// The log takes one line per message; SQLite's verdicts and our keys may hold line breaks.
void LogError(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  log::Error(text);
}

std::string Message(sqlite3* db, int rc) {
  const char* m = db ? sqlite3_errmsg(db) : nullptr;
  return m ? std::string(m) : std::string(sqlite3_errstr(rc));
}

// An empty view may carry a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* s, int index, std::string_view v) {
  return sqlite3_bind_text64(s, index, v.empty() ? "" : v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a cached statement ready for its next use, with no pointer into the caller's key.
class Using {
 public:
  explicit Using(sqlite3_stmt* s) : s_(s) {}
  ~Using() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Using(const Using&) = delete;
  Using& operator=(const Using&) = delete;

 private:
  sqlite3_stmt* s_;
};

// Runs one statement, keeping the first column of its first row if there is one.
int FirstText(sqlite3* db, const char* sql, std::optional<std::string>& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      out = t ? t : "";
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

bool ColumnEquals(sqlite3_stmt* s, int col, std::string_view text) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  if (!p) return false;
  return std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) == text;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its -wal/-shm companions to a name no file has yet.
bool MoveAside(const std::string& path, std::string& aside, std::string& problem) {
  const std::string base = path + ".corrupt-" + UtcStamp();
  aside.clear();
  for (int n = 0; n < 10000 && aside.empty(); ++n) {
    std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    if (!Exists(name) && !Exists(name + "-wal") && !Exists(name + "-shm")) aside = std::move(name);
  }
  if (aside.empty()) return problem = "no free name beside it", false;
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return problem = ec.message(), false;
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!Exists(path + suffix)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) problem += std::string(problem.empty() ? "" : "; ") + suffix + " left behind: " + ec.message();
  }
  return true;
}

}  // namespace

struct Store::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* setInt = nullptr;
  sqlite3_stmt* setString = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {get, setInt, setString, remove, removeAll}) sqlite3_finalize(s);
  }
  int Prepare(sqlite3* db) {
    struct Entry {
      sqlite3_stmt** stmt;
      const char* sql;
    };
    const Entry entries[] = {
        {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&setInt,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, 'int', ?2) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&setString,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, 'string', ?2) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
    };
    for (const Entry& e : entries) {
      const int rc = sqlite3_prepare_v3(db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }
};

Store::Store() = default;

Store::~Store() {
  // Changes still held in memory get one last try at the file.
  const std::size_t held = unsaved_.size() + (unsavedAll_ ? 1 : 0);
  if (wantsFile_ && !persistent_ && held > 0 && !Retry())
    LogError("store: " + std::to_string(held) + " value(s) changed while " + path_ +
             " could not be used were not written to it");
  Close(false);
}

std::unique_ptr<Store> Store::Open(const std::string& path, StoreJournal journal) {
  std::unique_ptr<Store> st(new Store());
  st->path_ = path;
  st->journal_ = journal;
  st->wantsFile_ = true;

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    st->RunFromCopy(nullptr, "cannot create " + parent.string() + " (" + ec.message() + ")");
    return st;
  }

  std::string reason;
  Outcome outcome = st->OpenFile(Exists(path), reason);
  if (outcome == Outcome::Bad) {
    st->Close(true);
    std::string aside, problem;
    if (!MoveAside(path, aside, problem)) {
      st->RunFromCopy(nullptr, path + " " + reason + " and could not be moved aside (" + problem + ")");
      return st;
    }
    LogError("store: " + path + " " + reason + "; moved aside to " + aside + " and starting fresh" +
             (problem.empty() ? "" : " (" + problem + ")"));
    outcome = st->OpenFile(false, reason);
  }
  if (outcome != Outcome::Ok) {
    st->Close(true);
    sqlite3* readable = OpenToRead(path);
    st->RunFromCopy(readable, "cannot use " + path + " (" + reason + ")");
    sqlite3_close_v2(readable);
  }
  return st;
}

std::unique_ptr<Store> Store::OpenInMemory() {
  std::unique_ptr<Store> st(new Store());
  st->path_ = ":memory:";
  st->OpenFallback();
  return st;
}

Store::Outcome Store::OpenFile(bool fileExisted, std::string& reason) {
  persistent_ = true;
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = "cannot be opened: " + Message(db_, rc);
    return FileIsAtFault(rc, fileExisted) ? Outcome::Bad : Outcome::Failed;
  }
  return Prepare(fileExisted, reason);
}

void Store::OpenFallback() {
  Close(false);
  persistent_ = false;
  std::string reason;
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      Prepare(false, reason) != Outcome::Ok) {
    LogError("store: cannot even open a store in memory; values will not be kept");
    Close(false);
  }
}

// Goes on in memory from what `source` holds (nothing when null), and says so once.
void Store::RunFromCopy(sqlite3* source, const std::string& why) {
  OpenFallback();
  bool copied = false;
  if (source && db_) {
    std::string reason;
    stmts_.reset();
    copied = CopyDatabase(source, db_) && Prepare(false, reason) == Outcome::Ok;
    if (!copied) OpenFallback();  // a copy we cannot use: the defaults, then
  }
  ++connection_;
  LogError("store: " + why + "; playing on from " +
           (copied ? std::string("a copy in memory of what it holds") : std::string("the defaults in memory")) +
           ", and trying the file again at the next scene load");
}

// After a write the file's place refused: the file's values copied into memory, the file closed as it is.
bool Store::MoveToMemory() {
  sqlite3* copy = nullptr;
  if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      !CopyDatabase(db_, copy)) {
    sqlite3_close_v2(copy);
    return false;
  }
  // The copy is made ready while the file still serves.
  sqlite3* file = db_;
  std::unique_ptr<Statements> fileStatements = std::move(stmts_);
  db_ = copy;
  persistent_ = false;
  std::string reason;
  if (Prepare(false, reason) != Outcome::Ok) {
    Close(false);  // the copy and whatever statements it got
    db_ = file;
    stmts_ = std::move(fileStatements);
    persistent_ = true;
    return false;
  }
  fileStatements.reset();
  // The file keeps its bytes as they are (no checkpoint into a place that refuses writes).
  sqlite3_db_config(file, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(file);
  ++connection_;
  return true;
}

bool Store::Retry() {
  if (!wantsFile_ || persistent_) return true;
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  // The copy waits aside while the file is tried.
  sqlite3* copy = db_;
  std::unique_ptr<Statements> copyStatements = std::move(stmts_);
  db_ = nullptr;
  retrying_ = true;
  std::string reason;
  Outcome outcome = ec ? Outcome::Failed : OpenFile(Exists(path_), reason);
  bool everything = unsavedAll_;
  if (outcome == Outcome::Bad) {
    // Found at fault now: moved aside like any such file, and the copy is all there is.
    Close(true);
    std::string aside, problem;
    outcome = Outcome::Failed;
    if (MoveAside(path_, aside, problem)) {
      LogError("store: " + path_ + " " + reason + "; moved aside to " + aside);
      outcome = OpenFile(false, reason);
      everything = true;
    }
  }
  const std::size_t changed = unsaved_.size();
  const bool written = outcome == Outcome::Ok && WriteChangesInto(copy, db_, everything);
  retrying_ = false;
  if (!written) {
    Close(true);
    db_ = copy;
    stmts_ = std::move(copyStatements);
    persistent_ = false;
    return false;
  }
  copyStatements.reset();
  sqlite3_close_v2(copy);
  unsaved_.clear();
  unsavedAll_ = false;
  ++connection_;
  log::Info("store: " + path_ + " can be used again; " +
            (everything ? std::string("every value") : std::to_string(changed) + " value(s)") +
            " changed meanwhile written to it");
  return true;
}

// Writes the keys changed on the copy into the file: all of them in one transaction, or none.
bool Store::WriteChangesInto(sqlite3* copy, sqlite3* file, bool everything) {
  if (!copy || !file) return false;
  std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
  if (everything) {
    keys.clear();
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(copy, "SELECT key FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
    while (sqlite3_step(all) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
    sqlite3_finalize(all);
  }
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;
  bool ok = sqlite3_exec(file, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  ok = ok && (!everything || sqlite3_exec(file, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK);
  ok = ok && sqlite3_prepare_v2(copy, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &read, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(file,
                                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                -1, &put, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(file, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK;
  for (std::size_t i = 0; ok && i < keys.size(); ++i) {
    BindText(read, 1, keys[i]);
    const int found = sqlite3_step(read);
    if (found == SQLITE_ROW) {
      BindText(put, 1, keys[i]);
      sqlite3_bind_value(put, 2, sqlite3_column_value(read, 0));
      sqlite3_bind_value(put, 3, sqlite3_column_value(read, 1));
      ok = sqlite3_step(put) == SQLITE_DONE;
      sqlite3_reset(put);
    } else {
      BindText(remove, 1, keys[i]);
      ok = found == SQLITE_DONE && sqlite3_step(remove) == SQLITE_DONE;
      sqlite3_reset(remove);
    }
    sqlite3_reset(read);
  }
  for (sqlite3_stmt* s : {read, put, remove}) sqlite3_finalize(s);
  ok = ok && sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok && !sqlite3_get_autocommit(file)) sqlite3_exec(file, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

Store::Outcome Store::Prepare(bool fileExisted, std::string& reason) {
  sqlite3* db = db_;
  sqlite3_extended_result_codes(db, 1);
  // Another process reading the file (a test, a tool) may briefly hold a lock.
  sqlite3_busy_timeout(db, 1000);

  auto failed = [&](int rc, const std::string& what) {
    reason = what + ": " + Message(db, rc);
    return FileIsAtFault(rc, fileExisted) ? Outcome::Bad : Outcome::Failed;
  };

  // Reading the schema is the first touch of the file: a file that is not a
  // database fails here. Nothing is written until the file has passed.
  std::optional<std::string> prefsType;
  int rc = FirstText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", prefsType);
  if (rc != SQLITE_OK) return failed(rc, "cannot be read");
  std::optional<std::string> verdict;
  rc = FirstText(db, "PRAGMA integrity_check(1)", verdict);
  if (rc != SQLITE_OK) return failed(rc, "fails its integrity check");
  if (verdict.value_or("") != "ok") {
    reason = "fails its integrity check: " + verdict.value_or("no verdict");
    return Outcome::Bad;
  }
  if (prefsType && *prefsType != "table") {
    reason = "holds a prefs " + *prefsType + " where the prefs table belongs";
    return Outcome::Bad;
  }

  // An existing prefs table must take our statements and our rows before the
  // file is touched: a layout we cannot use is moved aside as it was.
  if (prefsType) {
    if (Outcome o = PrepareStatements(reason); o != Outcome::Ok) return o;
    if (Outcome o = ProbeWrites(reason); o != Outcome::Ok) return o;
  }

  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (readOnly) {
    if (!prefsType) {
      reason = "is read-only and has no prefs table";
      return Outcome::Failed;
    }
    Say("store: " + path_ + " is read-only; changes will not be saved");
  } else if (persistent_ && journal_ == StoreJournal::Memory) {
    std::optional<std::string> mode;
    rc = FirstText(db, "PRAGMA locking_mode = EXCLUSIVE", mode);
    if (rc == SQLITE_OK) rc = FirstText(db, "PRAGMA journal_mode = MEMORY", mode);
    if (rc != SQLITE_OK) return failed(rc, "cannot be set up");
  } else if (persistent_) {
    std::optional<std::string> mode;
    rc = FirstText(db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return failed(rc, "cannot be set up");
    // Some file systems cannot share memory between processes; the store still works.
    if (mode.value_or("") != "wal")
      Say("store: " + path_ + " cannot use WAL mode; it stays in " + mode.value_or("?") + " mode");
  }

  const std::string setup = std::string("PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; ") +
                            (readOnly ? "" : std::string(kCreatePrefs) + ";");
  rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc, "cannot be set up");
  if (!stmts_)
    if (Outcome o = PrepareStatements(reason); o != Outcome::Ok) return o;
  // Start from a self-contained main file: the new table, or the WAL a killed
  // run left behind, goes in now.
  if (persistent_ && !readOnly) Checkpoint();
  return Outcome::Ok;
}

Store::Outcome Store::PrepareStatements(std::string& reason) {
  stmts_ = std::make_unique<Statements>();
  const int rc = stmts_->Prepare(db_);
  if (rc == SQLITE_OK) return Outcome::Ok;
  reason = "has a prefs table that cannot be used: " + Message(db_, rc);
  stmts_.reset();
  return Outcome::Bad;
}

// Constraints of a foreign prefs table can refuse our rows where the columns
// look right: try one row of each kind inside a transaction and roll it back.
// The whole transaction, not a savepoint released afterwards: a released one
// commits, and that wrote a frame (and synced the file three times) on every
// launch for nothing.
Store::Outcome Store::ProbeWrites(std::string& reason) {
  if (sqlite3_db_readonly(db_, "main") == 1) return Outcome::Ok;
  if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return Outcome::Ok;
  int refused = SQLITE_OK;
  for (sqlite3_stmt* s : {stmts_->setInt, stmts_->setString}) {
    Using use(s);
    BindText(s, 1, "platform.store.probe");
    if (s == stmts_->setInt)
      sqlite3_bind_int(s, 2, 1);
    else
      BindText(s, 2, "probe");
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && refused == SQLITE_OK) refused = rc;
  }
  const std::string message = refused == SQLITE_OK ? "" : Message(db_, refused);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  const int primary = refused & 0xff;
  if (primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_ERROR) {
    reason = "has a prefs table that refuses values: " + message;
    stmts_.reset();
    return Outcome::Bad;
  }
  // Anything else (a full disk, say) is not the layout's fault; writes will report it.
  return Outcome::Ok;
}

void Store::Close(bool leaveFilesAlone) {
  stmts_.reset();
  if (!db_) return;
  // Closing normally checkpoints and deletes the WAL; a file about to be moved
  // aside must keep its bytes exactly as they were.
  if (leaveFilesAlone) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Store::Say(const std::string& line) const {
  if (!retrying_) LogError(line);
}

bool Store::Change(sqlite3_stmt* Statements::*which, std::string_view what, std::string_view key, Binder bind,
                   const void* value) {
  auto run = [&] {
    sqlite3_stmt* s = stmts_.get()->*which;
    Using use(s);
    bind(s, key, value);
    return sqlite3_step(s);
  };
  if (!stmts_) {
    if (wantsFile_) ++failedWrites_;  // not even a copy in memory to keep it
    return false;
  }
  const int rc = run();
  const bool everyKey = which == &Statements::removeAll;
  const auto markUnsaved = [&] {
    if (everyKey) {
      unsaved_.clear();
      unsavedAll_ = true;
    } else {
      unsaved_.emplace(key);
    }
  };
  if (rc == SQLITE_DONE) {
    if (persistent_ || !wantsFile_) return true;
    // On the copy: kept for the file, which has not got it yet.
    markUnsaved();
    ++failedWrites_;
    return false;
  }
  const std::string message = Message(db_, rc);
  // A failed statement in autocommit mode is rolled back by SQLite; make sure
  // no transaction is left open to swallow the next writes.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (wantsFile_) ++failedWrites_;
  const std::string line =
      "store: could not " + std::string(what) + " \"" + Printable(key) + "\" in " + path_ + ": " + message;
  if (persistent_ && wantsFile_ && PlaceFailed(rc) && MoveToMemory() && run() == SQLITE_DONE) {
    markUnsaved();
    LogError(line + "; playing on from a copy in memory, and trying the file again at the next scene load");
    return false;
  }
  LogError(line);
  return false;
}

void Store::ReadFailed(std::string_view key, int rc) {
  LogError("store: could not read \"" + Printable(key) + "\" from " + path_ + ": " + Message(db_, rc));
}

int Store::GetInt(std::string_view key, int def) {
  if (!stmts_) return def;
  sqlite3_stmt* s = stmts_->get;
  Using use(s);
  BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (!ColumnEquals(s, 0, "int") || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return def;
    const sqlite3_int64 v = sqlite3_column_int64(s, 1);
    return v < INT_MIN || v > INT_MAX ? def : static_cast<int>(v);
  }
  if (rc != SQLITE_DONE) ReadFailed(key, rc);
  return def;
}

std::string Store::GetString(std::string_view key, std::string_view def) {
  if (!stmts_) return std::string(def);
  sqlite3_stmt* s = stmts_->get;
  Using use(s);
  BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (!ColumnEquals(s, 0, "string") || sqlite3_column_type(s, 1) != SQLITE_TEXT) return std::string(def);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
  }
  if (rc != SQLITE_DONE) ReadFailed(key, rc);
  return std::string(def);
}

bool Store::SetInt(std::string_view key, int value) {
  return Change(
      &Statements::setInt, "write", key,
      [](sqlite3_stmt* s, std::string_view k, const void* v) {
        BindText(s, 1, k);
        sqlite3_bind_int(s, 2, *static_cast<const int*>(v));
      },
      &value);
}

bool Store::SetString(std::string_view key, std::string_view value) {
  return Change(
      &Statements::setString, "write", key,
      [](sqlite3_stmt* s, std::string_view k, const void* v) {
        BindText(s, 1, k);
        BindText(s, 2, *static_cast<const std::string_view*>(v));
      },
      &value);
}

bool Store::HasKey(std::string_view key) { return KindOf(key).has_value(); }

std::optional<std::string> Store::KindOf(std::string_view key) {
  if (!stmts_) return std::nullopt;
  sqlite3_stmt* s = stmts_->get;
  Using use(s);
  BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (ColumnEquals(s, 0, "int")) return std::string("int");
    if (ColumnEquals(s, 0, "string")) return std::string("string");
    return std::nullopt;
  }
  if (rc != SQLITE_DONE) ReadFailed(key, rc);
  return std::nullopt;
}

bool Store::DeleteKey(std::string_view key) {
  return Change(
      &Statements::remove, "delete", key, [](sqlite3_stmt* s, std::string_view k, const void*) { BindText(s, 1, k); },
      nullptr);
}

bool Store::DeleteAll() {
  return Change(
      &Statements::removeAll, "delete", "every key", [](sqlite3_stmt*, std::string_view, const void*) {}, nullptr);
}

long long Store::changeCount() const { return db_ ? sqlite3_total_changes64(db_) : 0; }

bool Store::Checkpoint() {
  if (!db_ || !persistent_) return true;
  int walFrames = 0, copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
  if (rc == SQLITE_OK) return walFrames == copied;
  // Busy means another connection is checkpointing right now; the next scene load tries again.
  if ((rc & 0xff) != SQLITE_BUSY) LogError("store: checkpoint of " + path_ + " failed: " + Message(db_, rc));
  return false;
}

// ---------------------------------------------------------------- current store

namespace store {
namespace {
std::unique_ptr<Store>& Slot() {
  static std::unique_ptr<Store> current;
  return current;
}
}  // namespace

void SetCurrent(std::unique_ptr<Store> s) { Slot() = std::move(s); }

Store& Current() {
  std::unique_ptr<Store>& slot = Slot();
  if (!slot) {
    LogError("store: no store was opened; values are kept in memory only");
    slot = Store::OpenInMemory();
  }
  return *slot;
}

bool HasCurrent() { return Slot() != nullptr; }
}  // namespace store

}  // namespace cb
