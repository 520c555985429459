/*
 * Take() creates the directory, opens the lock file and tries flock without waiting; the returned
 * object owns the descriptor, and with it the lock, until destroyed.
 */
#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace cb {

std::string DataDirLock::FileOf(const std::string& dir) { return dir + "/progress.db.lock"; }

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::string& dir, bool& heldElsewhere, std::string& problem) {
  heldElsewhere = false;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    problem = "cannot create " + dir + ": " + ec.message();
    return nullptr;
  }
  const std::string file = FileOf(dir);
  // O_CLOEXEC keeps a program started through exec from inheriting the descriptor, which would
  // hold the lock beyond this object's life.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    problem = "cannot open " + file + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    heldElsewhere = err == EWOULDBLOCK;
    problem = "cannot lock " + file + ": " + std::strerror(err);
    return nullptr;
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { ::close(fd_); }  // closing lets go of the lock

}  // namespace cb
