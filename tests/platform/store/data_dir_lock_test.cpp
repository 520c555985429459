#include "platform/store/data_dir_lock.h"

#include <gtest/gtest.h>

#include "tests/platform/store/store_test_util.h"

namespace cb {
namespace {

TEST(DataDirLockTest, OneHolderAtATimeAndFreeAgainWhenItGoes) {
  test::TempDir dir;
  const std::string data = dir.path() + "/data";
  bool elsewhere = true;
  std::string problem;
  auto first = DataDirLock::Take(data, elsewhere, problem);
  ASSERT_NE(first, nullptr) << problem;
  EXPECT_FALSE(elsewhere);
  // A second open of the file is a second holder, as another process would be.
  EXPECT_EQ(DataDirLock::Take(data, elsewhere, problem), nullptr);
  EXPECT_TRUE(elsewhere);
  first.reset();
  EXPECT_NE(DataDirLock::Take(data, elsewhere, problem), nullptr);
  test::WriteBytes(dir.path() + "/file", "x");
  EXPECT_EQ(DataDirLock::Take(dir.path() + "/file/data", elsewhere, problem), nullptr);
  EXPECT_FALSE(elsewhere) << "no place for a lock is not another game";
  EXPECT_FALSE(problem.empty());
}

}  // namespace
}  // namespace cb
