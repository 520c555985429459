/*
 * Checks the store against real SQLite files, each in a temporary directory. A typical test opens
 * a Store, changes values, closes it by leaving a scope or by reset, then reopens the path or
 * examines it from outside: raw bytes, a copy, or a separate connection. That way the result comes
 * from the file and not from the object that wrote it. Error lines in the log are shared state and
 * part of the result, so they are cleared before the step under test and counted after it.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/platform/store/store_test_util.h"

namespace cb {
namespace {

namespace fs = std::filesystem;
using test::ErrorLines;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Runs SQL on a file with a connection of its own (as another program would).
void ExecOnFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Stays null when the SQL succeeds; otherwise SQLite allocates the message, which sqlite3_free
  // must release. Freeing null does nothing.
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// The first column of the first row of a query on an open connection, as text.
std::string QueryText(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  std::string out = "<error>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      // Copied here because the text belongs to the statement and is gone once it is finalized.
      out = t ? t : "<null>";
    } else if (rc == SQLITE_DONE) {
      out = "<none>";
    }
  }
  sqlite3_finalize(s);
  return out;
}

std::vector<std::string> AsideFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
  // Directory order is unspecified. Sorted, a moved database comes before its own -shm and -wal,
  // since its name is a prefix of theirs, so front() is the main file when one database was moved.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test an empty directory and an empty log. path names a file that does not exist until
// the test makes it.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    log::Clear();
    path = dir.path() + "/progress.db";
  }
  void TearDown() override {
    // Drops the process-wide store while its directory still exists (dir is destroyed later, with
    // the fixture) and keeps it from leaking into the next test.
    store::SetCurrent(nullptr);
    log::SetEcho(true);
  }

  TempDir dir;
  std::string path;
};

TEST_F(StoreTest, ValuesRoundTripAndOverwriteChangesKind) {
  auto st = Store::Open(path);
  EXPECT_TRUE(st->persistent());
  EXPECT_EQ(st->path(), path);

  for (int v : {0, 1, -1, 180, INT_MAX, INT_MIN}) {
    EXPECT_TRUE(st->SetInt("Coins", v));
    // The default, 7, is not among the values tried, so a read that found nothing would show up as
    // 7.
    EXPECT_EQ(st->GetInt("Coins", 7), v);
  }
  EXPECT_TRUE(st->SetString("Sound", "On"));
  EXPECT_EQ(st->GetString("Sound"), "On");
  EXPECT_TRUE(st->SetString("ComeFrom", ""));  // empty is a value, not an absence
  EXPECT_TRUE(st->HasKey("ComeFrom"));
  EXPECT_EQ(st->GetString("ComeFrom", "x"), "");
  EXPECT_TRUE(st->SetString(std::string_view(), std::string_view()));  // null data, not SQL NULL
  EXPECT_EQ(st->KindOf(""), "string");
  EXPECT_EQ(st->GetString("", "x"), "");

  // A key holds one kind at a time; writing the other kind replaces it.
  EXPECT_TRUE(st->SetInt("Level", 3));
  EXPECT_TRUE(st->SetString("Level", "3"));
  EXPECT_EQ(st->KindOf("Level"), "string");
  // A read of the wrong kind behaves like a read of an absent key: it gives the caller's default.
  EXPECT_EQ(st->GetInt("Level", -5), -5);  // "3" is not read as a number
  EXPECT_EQ(st->GetString("Level"), "3");
  EXPECT_TRUE(st->SetInt("Level", 4));
  EXPECT_EQ(st->KindOf("Level"), "int");
  EXPECT_EQ(st->GetString("Level", "none"), "none");
  EXPECT_EQ(st->GetInt("Level"), 4);

  // Absent keys.
  EXPECT_FALSE(st->HasKey("Vehicle"));
  EXPECT_EQ(st->KindOf("Vehicle"), std::nullopt);
  EXPECT_EQ(st->GetInt("Vehicle"), 0);
  EXPECT_EQ(st->GetInt("Vehicle", 1), 1);
  EXPECT_EQ(st->GetString("Vehicle"), "");
  EXPECT_EQ(st->GetString("Vehicle", "dflt"), "dflt");

  EXPECT_TRUE(st->DeleteKey("Level"));
  EXPECT_TRUE(st->DeleteKey("Level"));  // absent is fine
  EXPECT_FALSE(st->HasKey("Level"));
  EXPECT_EQ(st->GetInt("Level", 1), 1);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreTest, ValuesPersistAcrossReopenInANewDirectory) {
  // Neither a nor a/b exists yet, so opening has to create both directories.
  const std::string nested = dir.path() + "/a/b/progress.db";
  {
    auto st = Store::Open(nested);
    EXPECT_TRUE(st->persistent());
    st->SetInt("Coins", 249);
    st->SetString("IsLevelUnlock2OfMode1", "true");
    // Gone and Changed leave their final state behind them: the reopened file must show the
    // deletion and the last kind written, not the first value.
    st->SetInt("Gone", 1);
    st->DeleteKey("Gone");
    st->SetInt("Changed", 1);
    st->SetString("Changed", "now a string");
  }
  auto st = Store::Open(nested);
  EXPECT_EQ(st->GetInt("Coins"), 249);
  EXPECT_EQ(st->GetString("IsLevelUnlock2OfMode1"), "true");
  EXPECT_FALSE(st->HasKey("Gone"));
  EXPECT_EQ(st->KindOf("Changed"), "string");
  EXPECT_EQ(st->GetString("Changed"), "now a string");
  EXPECT_TRUE(ErrorLines().empty());
}

// Opening a store that was closed cleanly reads it, checks it and writes nothing: no frame in
// the WAL, the main file's bytes as they were (each write there costs the launch a disk sync).
TEST_F(StoreTest, OpeningAnExistingStoreWritesNothing) {
  { Store::Open(path)->SetInt("Coins", 249); }
  // Read after the temporary store above has been destroyed, so these are the bytes of a closed
  // file.
  const std::string before = ReadBytes(path);
  auto st = Store::Open(path);
  EXPECT_EQ(st->GetInt("Coins"), 249);
  const std::string wal = path + "-wal";
  // A missing WAL and an empty one both count as no frames, since opening in WAL mode may create
  // the file.
  EXPECT_EQ(fs::exists(wal) ? fs::file_size(wal) : 0u, 0u) << "the WAL holds frames";
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreTest, FileIsInWalModeAndOnlyExplicitCheckpointsReachTheMainFile) {
  auto st = Store::Open(path);
  sqlite3* db = st->Handle();
  EXPECT_EQ(QueryText(db, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(QueryText(db, "PRAGMA synchronous"), "1");  // NORMAL
  // Zero turns SQLite's automatic checkpoints off, which leaves the moment of copying the WAL into
  // the main file to Checkpoint().
  EXPECT_EQ(QueryText(db, "PRAGMA wal_autocheckpoint"), "0");
  EXPECT_EQ(QueryText(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), "
            "value NOT NULL)");

  // More pages than SQLite's default automatic checkpoint (1000) would allow.
  for (int i = 0; i < 1500; ++i) ASSERT_TRUE(st->SetInt("n" + std::to_string(i), i));

  // What the main file alone holds: copy it without its WAL and open the copy.
  auto mainFileRows = [&] {
    const std::string copy = dir.path() + "/copy.db";
    fs::remove(copy);
    // Under the new name SQLite looks for copy.db-wal, not for the store's WAL, so it sees only
    // what the main file holds.
    WriteBytes(copy, ReadBytes(path));
    sqlite3* c = nullptr;
    sqlite3_open(copy.c_str(), &c);
    std::string rows = QueryText(c, "SELECT count(*) FROM prefs");
    sqlite3_close(c);
    fs::remove(copy);
    // The copy is itself marked as a WAL database, so opening it can create companions. They are
    // removed because the next call uses the same name.
    fs::remove(copy + "-wal");
    fs::remove(copy + "-shm");
    return rows;
  };
  // The answer is 0 and not <error>: the table is in the main file already, while all 1500 rows
  // are still in the WAL.
  EXPECT_EQ(mainFileRows(), "0");
  EXPECT_TRUE(st->Checkpoint());
  EXPECT_EQ(mainFileRows(), "1500");
  EXPECT_TRUE(ErrorLines().empty());
}

// The browser's store: what a write commits is in the main file at once (a copy
// of that one file carries everything), and no other connection shares it.
TEST_F(StoreTest, MemoryJournalPutsEveryWriteInTheMainFileAndHoldsItAlone) {
  {
    auto wal = Store::Open(path, StoreJournal::Wal);
    ASSERT_TRUE(wal->SetInt("FromWal", 1));
  }
  auto st = Store::Open(path, StoreJournal::Memory);
  ASSERT_TRUE(st->persistent());
  sqlite3* db = st->Handle();
  EXPECT_EQ(QueryText(db, "PRAGMA journal_mode"), "memory");
  EXPECT_EQ(QueryText(db, "PRAGMA locking_mode"), "exclusive");
  EXPECT_EQ(st->GetInt("FromWal"), 1);  // a file left in WAL mode is taken over as it is

  // Two sets and one delete follow, each a committed change, hence before + 3.
  const long long before = st->changeCount();
  ASSERT_TRUE(st->SetInt("Coins", 250));
  ASSERT_TRUE(st->SetString("IsLevelUnlock2OfMode1", "true"));
  ASSERT_TRUE(st->DeleteKey("FromWal"));
  EXPECT_EQ(st->changeCount(), before + 3);
  EXPECT_FALSE(fs::exists(path + "-wal"));

  const std::string copy = dir.path() + "/copy.db";
  WriteBytes(copy, ReadBytes(path));
  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open(copy.c_str(), &c), SQLITE_OK);
  EXPECT_EQ(QueryText(c, "SELECT value FROM prefs WHERE key = 'Coins'"), "250");
  // Coins and IsLevelUnlock2OfMode1 remain. FromWal is gone, so the delete reached the main file
  // as well.
  EXPECT_EQ(QueryText(c, "SELECT count(*) FROM prefs"), "2");
  sqlite3_close(c);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // Preparing must read the schema and can already meet the lock. The check below takes the busy
  // code from whichever of prepare and step reports it.
  const int rc = sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs", -1, &s, nullptr);
  EXPECT_EQ(rc == SQLITE_OK ? sqlite3_step(s) : rc, SQLITE_BUSY);
  sqlite3_finalize(s);
  sqlite3_close(other);

  // The exclusive lock is held until the store closes, so the next open of this path has to wait
  // for this.
  st.reset();
  auto again = Store::Open(path, StoreJournal::Wal);
  EXPECT_EQ(again->GetInt("Coins"), 250);
  EXPECT_EQ(again->GetString("IsLevelUnlock2OfMode1"), "true");
  EXPECT_TRUE(ErrorLines().empty());
}

// A child writes a counter in a loop, telling the parent each value once its
// call has returned; the parent kills it mid-stream and reopens the file.
TEST_F(StoreTest, KilledWriterLosesNoCommittedWrite) {
  // Carries the last stored value from round to round: each round continues the numbering in the
  // same file, which so goes through three kills.
  int counter = 0;
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int first = counter + 1;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child leaves only through _exit, which skips the destructors and exit handlers it
      // inherited, among them those of the parent's fixture and test framework. Exit codes 3 and 4
      // tell a failed store write from a failed pipe write.
      close(fds[0]);
      auto st = Store::Open(path);
      for (int i = first; i < first + 1000000; ++i) {
        // The order matters: step.i is committed before counter becomes i, so a counter of i found
        // later promises that step.1 to step.i are all there.
        if (!st->SetInt("step." + std::to_string(i), i) || !st->SetInt("counter", i)) _exit(3);
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      }
      _exit(0);
    }
    // Without this the parent would itself keep the write end open, and the draining loop after
    // the kill would never reach end of file.
    close(fds[1]);
    int acked = counter, v = 0;
    while (acked < first + 300 && read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
    // At least 300 acknowledged values before the kill make sure that it lands in the middle of a
    // stream of writes.
    ASSERT_EQ(acked, first + 300) << "the writer stopped early";
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Reaped first, so the child and its file locks are gone before the reopen. Ending by a signal
    // also proves that it had not left early through one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
    close(fds[0]);

    // Closed at the end of the round, before the next fork, because an SQLite connection must not
    // be carried into a child process.
    auto st = Store::Open(path);
    EXPECT_EQ(QueryText(st->Handle(), "PRAGMA integrity_check"), "ok");
    counter = st->GetInt("counter");
    // The write in flight at the kill may or may not have landed; none before it is lost.
    EXPECT_GE(counter, acked);
    // The child sends i before it starts on i + 1, so the file is at most one ahead. If 305 was
    // the last value received and the kill came after counter was set to 306 but before that was
    // sent, counter is 306.
    EXPECT_LE(counter, acked + 1);
    for (int i = 1; i <= counter; ++i) ASSERT_EQ(st->GetInt("step." + std::to_string(i), -1), i) << i;
    // step.(counter + 1) may exist, since a kill can fall between the two writes of a turn.
    // step.(counter + 2) cannot, because it is written only after counter has moved on.
    EXPECT_FALSE(st->HasKey("step." + std::to_string(counter + 2)));
  }
  EXPECT_TRUE(ErrorLines().empty());
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

// make leaves a file at the given path that the store must not accept, with or without a -wal and
// -shm beside it. name labels the failures of that case.
struct BadFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Repeatable noise: equal seeds give equal bytes. The arithmetic wraps at 32 bits and the top byte
// is kept; seed 1 becomes 1015568748, whose top byte is 60.
std::string Garbage(std::size_t n, std::uint32_t seed) {
  std::string out(n, '\0');
  for (char& c : out) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

// Three sorts of damage: bytes that are no database, a real database with pages missing or
// overwritten, and a sound database whose prefs does not fit the store.
const BadFile kBadFiles[] = {
    {"garbage bytes, with garbage companions",
     [](const std::string& p) {
       WriteBytes(p, Garbage(8192, 1));
       WriteBytes(p + "-wal", Garbage(3000, 2));
       WriteBytes(p + "-shm", Garbage(32768, 3));
     }},
    {"truncated database",
     [](const std::string& p) {
       {
         auto st = Store::Open(p);
         for (int i = 0; i < 300; ++i) st->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
       }
       const auto size = fs::file_size(p);
       // 300 values of 200 bytes are 60000 bytes, so a size above 40000 shows that the rows
       // reached the main file and that halving it will cut some off.
       ASSERT_GT(size, 40000u);
       fs::resize_file(p, size / 2);
     }},
    {"damaged page behind an intact schema",
     [](const std::string& p) {
       {
         auto st = Store::Open(p);
         for (int i = 0; i < 300; ++i) st->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
       }
       std::string bytes = ReadBytes(p);
       // Makes sure that the page about to be damaged exists. With 4096-byte pages, offset 3 *
       // 4096 = 12288 is the start of the fourth; the first, with the file header and the schema,
       // stays as it was.
       ASSERT_GT(bytes.size(), 4u * 4096);
       bytes.replace(3 * 4096, 16, Garbage(16, 4));  // a page header inside the prefs tree
       WriteBytes(p, bytes);
     }},
    {"prefs is a view",
     [](const std::string& p) { ExecOnFile(p, "CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS kind, 1 AS value"); }},
    {"prefs without a kind column",
     [](const std::string& p) {
       ExecOnFile(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('Coins', 5)");
     }},
    {"prefs without a unique key",
     [](const std::string& p) { ExecOnFile(p, "CREATE TABLE prefs(key TEXT, kind TEXT, value)"); }},
    {"prefs without a unique key, its last writes still in the WAL",
     [](const std::string& p) {
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
       // Closing the last connection would normally checkpoint the WAL and delete it. This keeps
       // it on disk, so the table and its row stay outside the main file.
       sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
       ASSERT_EQ(sqlite3_exec(db,
                              "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                              "CREATE TABLE prefs(key TEXT, kind TEXT, value); INSERT INTO prefs VALUES('a', 'int', 1)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
       sqlite3_close(db);
       ASSERT_GT(fs::file_size(p + "-wal"), 0u);
     }},
    {"prefs whose check refuses our kinds",
     [](const std::string& p) {
       // Such a table can be read without trouble, but would refuse each row of kind int or
       // string.
       ExecOnFile(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('i','s')), value)");
     }},
};

TEST_F(StoreTest, BadFileIsMovedAsideIntactAndTheStoreStartsFresh) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    // A directory for each case, so that AsideFiles finds only what this case moved.
    TempDir caseDir;
    const std::string p = caseDir.path() + "/progress.db";
    bad.make(p);
    // Taken before the store opens the file, to show that the moved copy is the file as found and
    // not one altered by the attempt to read it.
    const std::string original = ReadBytes(p);
    const bool hadWal = fs::exists(p + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(p + "-wal") : "";
    log::Clear();

    auto st = Store::Open(p);

    // The file and whatever -wal/-shm it has (opening a WAL file makes them) move together.
    const auto aside = AsideFiles(caseDir.path());
    ASSERT_FALSE(aside.empty());
    const std::string moved = aside.front();
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(fs::path(moved).filename().string().rfind("progress.db.corrupt-", 0), 0u) << moved;
    EXPECT_EQ(ReadBytes(moved), original);
    for (std::size_t i = 1; i < aside.size(); ++i)
      EXPECT_TRUE(aside[i] == moved + "-shm" || aside[i] == moved + "-wal") << aside[i];
    if (hadWal) {
      // The WAL may hold the last writes, which the main file alone would lack, so it has to
      // arrive unchanged under the matching name.
      EXPECT_EQ(ReadBytes(moved + "-wal"), originalWal);
      EXPECT_TRUE(fs::exists(moved + "-shm"));
    }
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(p), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved), std::string::npos) << errors[0];

    // A fresh, working store on the original name.
    EXPECT_TRUE(st->persistent());
    // One case stores Coins and two store key0 in the bad file; finding either here would mean
    // that old content was carried over.
    EXPECT_FALSE(st->HasKey("Coins"));
    EXPECT_FALSE(st->HasKey("key0"));
    EXPECT_TRUE(st->SetInt("Coins", 10));
    st.reset();
    EXPECT_EQ(Store::Open(p)->GetInt("Coins"), 10);
    EXPECT_EQ(ErrorLines().size(), 1u);
  }
}

TEST_F(StoreTest, MovingAsideNeverOverwritesAnEarlierCopy) {
  const std::string a = Garbage(5000, 11), b = Garbage(5000, 12);
  WriteBytes(path, a);
  Store::Open(path).reset();
  // Removes the fresh store that the first open left at this path, so the second garbage file
  // takes its place as a new find.
  fs::remove(path);
  WriteBytes(path, b);
  Store::Open(path).reset();  // usually within the same second as the first
  const auto aside = AsideFiles(dir.path());
  ASSERT_EQ(aside.size(), 2u);
  // Which copy gets which name is left open. Both lists are sorted, so only the contents count:
  // each must have survived once.
  std::vector<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected{a, b};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

TEST_F(StoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
  const std::vector<std::string> texts = {
      "",
      "it's",
      "\"quoted\"",
      "Robert'); DROP TABLE prefs;--",
      "' OR '1'='1",
      "%_*?[]",
      "?1 :name @x $y",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac",
      "platform.vehicle.tiltSensitivity",
  };
  {
    auto st = Store::Open(path);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Pairs the list with its own reverse, so each text serves once as a key and once as a
      // value: the first key gets the last text, and so on.
      ASSERT_TRUE(st->SetString(texts[i], texts[texts.size() - 1 - i]));
      // The prefix keeps these keys apart from the string keys, which makes two rows for each
      // text.
      ASSERT_TRUE(st->SetInt("int:" + texts[i], static_cast<int>(i)));
    }
  }
  auto st = Store::Open(path);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(st->GetString(texts[i], "<absent>"), texts[texts.size() - 1 - i]) << i;
    EXPECT_EQ(st->GetInt("int:" + texts[i], -1), static_cast<int>(i)) << i;
  }
  // Every text is one row of its own, stored byte for byte.
  EXPECT_EQ(QueryText(st->Handle(), "SELECT count(*) FROM prefs"), std::to_string(2 * texts.size()));
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(st->Handle(), "SELECT key FROM prefs WHERE kind = 'string'", -1, &s, nullptr),
            SQLITE_OK);
  // Built from pointer and byte count because one text contains a NUL byte: it is 10 bytes long,
  // but read as a C string it would end after 3.
  std::vector<std::string> keys;
  while (sqlite3_step(s) == SQLITE_ROW)
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  sqlite3_finalize(s);
  std::vector<std::string> expected = texts;
  std::sort(keys.begin(), keys.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
}

struct WriteFailure {
  const char* name;
  const char* pragma;  // run on the store's connection to make writes fail
  std::size_t valueSize;
};

TEST_F(StoreTest, AFailedWriteGoesOnFromMemoryAndReachesTheFileWhenItCanBeUsed) {
  const WriteFailure failures[] = {
      {"read-only", "PRAGMA query_only = 1", 10},
      // The file may not grow by a page: the same as a full disk.
      {"disk full", "PRAGMA max_page_count = 2", 100000},
  };
  for (const WriteFailure& f : failures) {
    SCOPED_TRACE(f.name);
    TempDir caseDir;
    const std::string p = caseDir.path() + "/progress.db";
    auto st = Store::Open(p);
    ASSERT_TRUE(st->SetString("Big", "old"));
    ASSERT_TRUE(st->SetInt("Coins", 5));
    // Set after the first two writes, which must reach the file: they are the old values that it
    // is expected to keep.
    ASSERT_EQ(sqlite3_exec(st->Handle(), f.pragma, nullptr, nullptr, nullptr), SQLITE_OK);
    log::Clear();

    const std::string big(f.valueSize, 'x');
    EXPECT_FALSE(st->SetString("Big", big));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Big\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("copy in memory"), std::string::npos) << errors[0];
    // The game goes on with what it was told: the new value, and the rest as they were.
    EXPECT_FALSE(st->persistent());
    EXPECT_EQ(st->GetString("Big"), big);
    EXPECT_EQ(st->GetInt("Coins"), 5);
    // This small value is refused as well, even where it would have fitted, because the store has
    // already left the file for its copy in memory.
    EXPECT_FALSE(st->SetInt("Coins", 6)) << "not on the file yet";
    EXPECT_TRUE(sqlite3_get_autocommit(st->Handle())) << "no transaction left open";
    EXPECT_EQ(ErrorLines().size(), 1u) << "said once";
    EXPECT_EQ(st->failedWrites(), 2);
    // A second store can open the file while the first is still alive, so the first must not be
    // holding a lock on it.
    EXPECT_EQ(Store::Open(p)->GetInt("Coins"), 5) << "the file keeps its values meanwhile";

    // The pragma went with the connection: the next try writes what changed.
    EXPECT_TRUE(st->Retry());
    EXPECT_TRUE(st->persistent());
    EXPECT_TRUE(st->SetInt("Level", 2));
    st.reset();
    auto again = Store::Open(p);
    EXPECT_EQ(again->GetString("Big"), big);
    // Both held writes arrived, not only the one that set off the failure: Coins was 5 in the file
    // and became 6 in memory alone.
    EXPECT_EQ(again->GetInt("Coins"), 6);
    EXPECT_EQ(again->GetInt("Level"), 2);
    EXPECT_EQ(ErrorLines().size(), 1u);
  }
}

TEST_F(StoreTest, DeleteAllEmptiesPrefsAndLeavesOtherTablesAlone) {
  auto st = Store::Open(path);
  // Made on the store's own connection, so this table sits in the same file as prefs.
  ASSERT_EQ(sqlite3_exec(st->Handle(),
                         "CREATE TABLE reminders(id INTEGER PRIMARY KEY, title TEXT); "
                         "INSERT INTO reminders(title) VALUES('Come back')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  st->SetInt("Coins", 3);
  st->SetString("platform.vehicle.steering", "wheel");
  EXPECT_TRUE(st->DeleteAll());
  EXPECT_EQ(QueryText(st->Handle(), "SELECT count(*) FROM prefs"), "0");
  EXPECT_EQ(QueryText(st->Handle(), "SELECT title FROM reminders"), "Come back");
  EXPECT_TRUE(st->SetInt("Coins", 4));
  st.reset();
  auto again = Store::Open(path);  // the other table is still acceptable company
  EXPECT_EQ(again->GetInt("Coins"), 4);
  EXPECT_EQ(QueryText(again->Handle(), "SELECT title FROM reminders"), "Come back");
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreTest, UnusablePlaceKeepsValuesInMemoryWithAnErrorLine) {
  // A plain file where the path needs a directory: nothing can be created below it, whatever the
  // permissions are.
  WriteBytes(dir.path() + "/file", "not a directory");
  auto st = Store::Open(dir.path() + "/file/progress.db");
  EXPECT_FALSE(st->persistent());
  EXPECT_EQ(ErrorLines().size(), 1u);
  EXPECT_FALSE(st->SetInt("Coins", 9)) << "kept, but not on a file";
  EXPECT_EQ(st->GetInt("Coins"), 9);
  EXPECT_FALSE(st->Retry());
  EXPECT_EQ(ErrorLines().size(), 1u) << "a failed retry says nothing new";
  EXPECT_EQ(ReadBytes(dir.path() + "/file"), "not a directory");
}

TEST_F(StoreTest, CurrentStoreIsProcessWide) {
  store::SetCurrent(nullptr);
  EXPECT_FALSE(store::HasCurrent());
  // Without one, the current store is a temporary one, and that is an error.
  store::Current().SetInt("Coins", 1);
  EXPECT_EQ(ErrorLines().size(), 1u);
  EXPECT_TRUE(store::HasCurrent());
  EXPECT_FALSE(store::Current().persistent());
  EXPECT_EQ(store::Current().GetInt("Coins"), 1);

  store::SetCurrent(Store::Open(path));
  EXPECT_EQ(store::Current().path(), path);
  // The 1 written to the temporary store is not carried over: the file store starts without the
  // key and gives the default 0.
  EXPECT_EQ(store::Current().GetInt("Coins"), 0);
  store::Current().SetInt("Coins", 2);
  store::SetCurrent(nullptr);  // closes the file
  EXPECT_FALSE(store::HasCurrent());
  EXPECT_EQ(Store::Open(path)->GetInt("Coins"), 2);
  // Still the single line from the first use without a store. Replacing the temporary store and
  // closing the file one add none.
  EXPECT_EQ(ErrorLines().size(), 1u);
}

}  // namespace
}  // namespace cb
