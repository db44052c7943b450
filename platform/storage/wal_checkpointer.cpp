#include "platform/storage/wal_checkpointer.h"

#include <sqlite3.h>

bool WalCheckpointer::Start(const std::filesystem::path& file) {
  Stop();
#ifdef __EMSCRIPTEN__
  // The browser build runs on one thread; SQLite's own checkpoints keep the WAL small there.
  (void)file;
  return false;
#endif
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    db = nullptr;
    return false;
  }
  // Only the game's connection folds the WAL in when it closes, and it closes last.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A connection finds the file is in WAL mode on its first read; until then it cannot checkpoint.
  if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    db = nullptr;
    return false;
  }
  stopping = false;
  requested = false;
  thread = std::thread([this] { Run(); });
  return true;
}

void WalCheckpointer::Request() {
  if (!IsRunning()) return;
  {
    std::lock_guard<std::mutex> lock(mutex);
    requested = true;
  }
  wake.notify_one();
}

bool WalCheckpointer::IsBusy() {
  std::lock_guard<std::mutex> lock(mutex);
  return requested || working;
}

void WalCheckpointer::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex);
  idle.wait(lock, [this] { return !requested && !working; });
}

void WalCheckpointer::Stop() {
  if (thread.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    wake.notify_one();
    thread.join();
  }
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

void WalCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return requested || stopping; });
    if (stopping) break;
    requested = false;
    working = true;
    lock.unlock();
    // Passive: it never waits for the game's writes and never makes them wait; what a reader still
    // needs is folded in next time.
    sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
    working = false;
    idle.notify_all();
  }
  working = false;
  requested = false;
  idle.notify_all();
}
