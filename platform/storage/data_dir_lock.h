// An exclusive hold on the data directory for as long as a game uses it, so that a second game on
// the same directory is turned away instead of overwriting the first one's progress with its own.
#pragma once

#include <filesystem>
#include <string>

// The hold is an advisory flock on the directory itself: it needs no file of its own (so a read-only
// directory can be held too) and the kernel drops it when the process ends, however it ends.
class DataDirLock {
 public:
  enum class Result { Held, Busy, Failed };

  DataDirLock() = default;
  ~DataDirLock() { Release(); }
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Busy: another holder has the directory. Failed: it cannot be opened or locked (`problem` says why).
  Result Acquire(const std::filesystem::path& dir, std::string& problem);
  void Release();
  bool IsHeld() const { return fd >= 0; }

 private:
  int fd = -1;
};
