/*
 * Holds the data directory by locking a descriptor opened on the directory itself, and gives it up
 * by closing that descriptor.
 */
#include "platform/storage/data_dir_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dir, std::string& problem) {
  Release();
  int opened = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) {
    problem = std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno before it is tested for Busy.
    int error = errno;
    ::close(opened);
    if (error == EWOULDBLOCK) return Result::Busy;
    problem = std::strerror(error);
    return Result::Failed;
  }
  fd = opened;
  return Result::Held;
}

void DataDirLock::Release() {
  if (fd < 0) return;
  ::close(fd);  // closing the only descriptor drops the flock
  fd = -1;
}
