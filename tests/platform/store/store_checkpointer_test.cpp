#include "platform/store/store_checkpointer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/platform/store/store_test_util.h"

namespace cb {
namespace {

// Rows of prefs in the main file alone, leaving the WAL out of the picture.
int RowsInMainFile(const std::string& path, const std::string& scratch) {
  test::WriteBytes(scratch, test::ReadBytes(path));
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  int rows = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    rows = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  std::filesystem::remove(scratch);
  return rows;
}

TEST(StoreCheckpointerTest, EverySceneLoadCheckpointsTheCurrentStore) {
  log::SetEcho(false);
  log::Clear();
  test::TempDir dir;
  const std::string path = dir.path() + "/progress.db";
  const std::string scratch = dir.path() + "/scratch.db";
  Engine engine;
  engine.RegisterScene("Menu", [] {});
  engine.RegisterScene("InGame", [] { store::Current().SetInt("Level", 2); });
  {
    StoreCheckpointer checkpointer(engine);
    engine.LoadSceneNow("Menu");  // no store yet: nothing to do, and no error
    EXPECT_TRUE(test::ErrorLines().empty());

    store::SetCurrent(Store::Open(path));
    store::Current().SetInt("Coins", 5);
    engine.RunFrames(3);
    EXPECT_EQ(RowsInMainFile(path, scratch), 0);
    engine.LoadScene("InGame");  // deferred to the end of the frame
    EXPECT_EQ(RowsInMainFile(path, scratch), 0);
    engine.RunFrames(1);
    // The scene's own write, made while it was built, is in too.
    EXPECT_EQ(RowsInMainFile(path, scratch), 2);
  }
  store::Current().SetInt("Vehicle", 3);
  engine.LoadSceneNow("Menu");  // the checkpointer has left the engine
  EXPECT_EQ(RowsInMainFile(path, scratch), 2);
  store::SetCurrent(nullptr);
  EXPECT_TRUE(test::ErrorLines().empty());
  log::SetEcho(true);
}

}  // namespace
}  // namespace cb
