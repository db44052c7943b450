// The engine's log: lines to stderr (stdout is reserved for the run summary) from a chosen level up,
// every line to an optional rotating file, and a capture that tests use to read what was logged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

class Log {
 public:
  enum class Level { Info, Warn, Error, Off };

  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warn, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, format, std::forward<Args>(args)...);
  }

  // Lines below this level are dropped before formatting, so disabled lines cost no allocation.
  static void SetLevel(Level level);
  static Level GetLevel();
  // Quiet stops the stderr output only; captures still record every line.
  static void SetQuiet(bool quiet);
  static bool IsQuiet();
  // The lowest level stderr shows (the file and captures get every line).
  static void SetTerminalLevel(Level level);
  // Adds a file of at most maxBytes, kept with `keep` older ones; false when it
  // cannot be opened. Replaces a file opened before.
  static bool OpenFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keep);
  static void CloseFile();
  static bool ShouldLog(Level level);

 private:
  template <typename... Args>
  static void Write(Level level, fmt::format_string<Args...> format, Args&&... args) {
    if (!ShouldLog(level)) return;
    Logger().log(ToSpd(level), format, std::forward<Args>(args)...);
  }
  static spdlog::logger& Logger();
  static spdlog::level::level_enum ToSpd(Level level);
};

// Records every line logged while it is alive (at or above the log's level). Captures may nest.
class LogCapture {
 public:
  struct Entry {
    Log::Level level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view text) const;
  // Number of lines that contain `text`.
  std::size_t Count(std::string_view text) const;
  std::size_t Count(Log::Level level) const;
  std::vector<std::string> Lines() const;
  std::vector<Entry> Entries() const;
  void Clear();

  // Called by the log's capture sink.
  void Record(Log::Level level, std::string_view text);

 private:
  mutable std::mutex mutex;
  std::vector<Entry> entries;
};
