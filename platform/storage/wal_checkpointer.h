// Folds the save's WAL back into the file on a thread of its own, so that the disk syncs a checkpoint
// makes never fall inside a frame. The game's connection only counts the WAL's pages after a commit
// and asks; this one, with a connection of its own, does the work.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

class WalCheckpointer {
 public:
  WalCheckpointer() = default;
  ~WalCheckpointer() { Stop(); }
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Opens its own connection to `file` (which must exist) and starts the thread. False when it cannot:
  // the WAL then waits for the game's connection to fold it in when it closes.
  bool Start(const std::filesystem::path& file);
  // Asks for one passive checkpoint; returns at once and allocates nothing.
  void Request();
  // Waits until no checkpoint is asked for or under way.
  void WaitIdle();
  // Finishes the checkpoint under way, ends the thread and closes the connection.
  void Stop();
  bool IsRunning() const { return thread.joinable(); }
  // A checkpoint is asked for or under way.
  bool IsBusy();

 private:
  void Run();

  sqlite3* db = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  bool requested = false;
  bool working = false;
  bool stopping = false;
};
