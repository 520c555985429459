// The store on a file system that fails: out of space, or out of reach. Only a
// file SQLite finds at fault is moved aside; otherwise the file keeps its bytes,
// the game goes on from a copy of what could be read, and the keys changed
// meanwhile, and only those, reach the file once it can be used again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/platform/store/failing_vfs.h"
#include "tests/platform/store/store_test_util.h"

namespace cb {
namespace {

namespace fs = std::filesystem;
using test::ErrorLines;
using test::FailingVfs;
using test::ReadBytes;
using test::TempDir;

bool NothingAside(const std::string& dir) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) return false;
  return true;
}

// Another program's write to the file (with the failure lifted).
void WriteOnFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class StoreFullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    path = dir.path() + "/progress.db";
    {
      auto st = Store::Open(path);  // a healthy save with some progress
      st->SetInt("Coins", 5000);
      st->SetInt("Level", 7);
      st->SetString("IsLevelUnlock7OfMode1", "true");
    }
    saved = ReadBytes(path);
    log::Clear();
  }
  void TearDown() override { log::SetEcho(true); }

  TempDir dir;
  std::string path;
  std::string saved;
  FailingVfs vfs{dir.path() + "/"};
};

TEST_F(StoreFullDiskTest, AGoodSaveOnAFullDiskKeepsItsFileAndItsValues) {
  for (FailingVfs::Failure failure : {FailingVfs::Failure::OutOfSpace, FailingVfs::Failure::NoAccess}) {
    const bool readable = failure == FailingVfs::Failure::OutOfSpace;
    SCOPED_TRACE(readable ? "out of space" : "no access");
    log::Clear();
    vfs.Set(failure);
    auto st = Store::Open(path);
    EXPECT_GT(vfs.refused(), 0);

    // Nothing moved, nothing changed; one line says what happened.
    EXPECT_TRUE(NothingAside(dir.path()));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_FALSE(st->persistent());
    auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(readable ? "a copy in memory" : "the defaults in memory"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("next scene load"), std::string::npos) << errors[0];

    // The game plays on from what could be read (or from the defaults).
    EXPECT_EQ(st->GetInt("Coins"), readable ? 5000 : 0);
    EXPECT_EQ(st->GetString("IsLevelUnlock7OfMode1"), readable ? "true" : "");
    EXPECT_FALSE(st->SetInt("Coins", st->GetInt("Coins") + 250));
    EXPECT_FALSE(st->SetString("ComeFrom", "Com"));
    EXPECT_FALSE(st->Retry()) << "still failing";
    EXPECT_EQ(ErrorLines().size(), 1u) << "retries are quiet";
    EXPECT_EQ(ReadBytes(path), saved);

    // The file comes back, changed by someone else meanwhile: it is read again, and only the
    // keys the game changed are written, never the defaults over progress.
    vfs.Set(FailingVfs::Failure::None);
    WriteOnFile(path, "UPDATE prefs SET value = 8 WHERE key = 'Level'");
    EXPECT_TRUE(st->Retry());
    EXPECT_TRUE(st->persistent());
    EXPECT_EQ(st->GetInt("Level"), 8);
    EXPECT_EQ(st->GetInt("Coins"), readable ? 5250 : 250);
    EXPECT_EQ(st->GetString("ComeFrom"), "Com");
    EXPECT_EQ(st->GetString("IsLevelUnlock7OfMode1"), "true");
    EXPECT_TRUE(st->SetInt("Coins", 5500));
    st.reset();
    auto again = Store::Open(path);
    EXPECT_EQ(again->GetInt("Coins"), 5500);
    EXPECT_EQ(again->GetInt("Level"), 8);
    EXPECT_EQ(ErrorLines().size(), 1u);
    again->SetInt("Level", 7);
    again.reset();
    saved = ReadBytes(path);
  }
}

TEST_F(StoreFullDiskTest, ADiskThatFillsInTheMiddleOfARunLosesNoWrite) {
  auto st = Store::Open(path);
  ASSERT_TRUE(st->persistent());
  vfs.Set(FailingVfs::Failure::OutOfSpace);
  EXPECT_FALSE(st->SetInt("Coins", 5200));
  EXPECT_FALSE(st->SetInt("TotalScore", 900));
  EXPECT_FALSE(st->DeleteKey("Level"));
  EXPECT_EQ(ErrorLines().size(), 1u);
  EXPECT_EQ(st->failedWrites(), 3);
  EXPECT_EQ(st->GetInt("Coins"), 5200);
  EXPECT_EQ(st->GetInt("TotalScore"), 900);
  EXPECT_FALSE(st->HasKey("Level"));
  EXPECT_EQ(st->GetString("IsLevelUnlock7OfMode1"), "true") << "the copy holds the rest";
  EXPECT_TRUE(NothingAside(dir.path()));

  // Space again: the held writes reach the file (at the latest when the store closes).
  vfs.Set(FailingVfs::Failure::None);
  st.reset();
  auto again = Store::Open(path);
  EXPECT_EQ(again->GetInt("Coins"), 5200);
  EXPECT_EQ(again->GetInt("TotalScore"), 900);
  EXPECT_FALSE(again->HasKey("Level"));
  EXPECT_EQ(again->GetString("IsLevelUnlock7OfMode1"), "true");
  EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(StoreFullDiskTest, WritesHeldAtTheEndThatNeverReachTheFileAreSaidSo) {
  auto st = Store::Open(path);
  vfs.Set(FailingVfs::Failure::OutOfSpace);
  st->SetInt("Coins", 1);
  st.reset();
  const auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("1 value(s) changed"), std::string::npos) << errors[1];
  vfs.Set(FailingVfs::Failure::None);
  EXPECT_EQ(Store::Open(path)->GetInt("Coins"), 5000);
}

}  // namespace
}  // namespace cb
