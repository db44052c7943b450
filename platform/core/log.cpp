/*
 * Sends log lines through one spdlog logger to stderr, to the live captures and, while one is
 * open, to a rotating file. The logger and its sinks sit in a single LogState, built on first use
 * and reached through State(). Levels act at two points: the logger's level drops a line for every
 * sink, while the stderr sink's own level affects the terminal alone. A LogCapture is attached to
 * the capture sink for its lifetime and stores copies of the lines under its own mutex.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace {

// Folds spdlog's finer scale into three levels: trace and debug count as Info, critical as Error.
Log::Level FromSpd(spdlog::level::level_enum level) {
  if (level >= spdlog::level::err) return Log::Level::Error;
  if (level == spdlog::level::warn) return Log::Level::Warn;
  return Log::Level::Info;
}

// Hands each line to the captures alive at the time.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  void Attach(LogCapture* capture) {
    std::lock_guard lock(mutex_);
    captures.push_back(capture);
  }
  // Takes the lock that base_sink holds around sink_it_, so once this returns no delivery can
  // still be using the capture. The LogCapture destructor relies on that.
  void Detach(LogCapture* capture) {
    std::lock_guard lock(mutex_);
    std::erase(captures, capture);
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The view points into the message's buffer and is good only during this call; Record makes
    // the copy.
    std::string_view text(msg.payload.data(), msg.payload.size());
    for (LogCapture* capture : captures) capture->Record(FromSpd(msg.level), text);
  }
  void flush_() override {}

 private:
  std::vector<LogCapture*> captures;
};

struct LogState {
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> stderrSink;
  std::shared_ptr<CaptureSink> captureSink;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> fileSink;
  // Kept apart from the sink's level so that leaving quiet mode can restore it.
  spdlog::level::level_enum terminalLevel = spdlog::level::trace;
  // Mirrors the logger's level and must start equal to the one set in the constructor below.
  std::atomic<Log::Level> level{Log::Level::Info};
  std::atomic<bool> quiet{false};

  LogState()
      : stderrSink(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()),
        captureSink(std::make_shared<CaptureSink>()) {
    stderrSink->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger = std::make_shared<spdlog::logger>("game", spdlog::sinks_init_list{stderrSink, captureSink});
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
    // Anything that logs through spdlog directly must not reach stdout either.
    spdlog::set_default_logger(logger);
  }
};

// Never destroyed, so lines logged from other objects' static destructors stay safe.
LogState& State() {
  alignas(LogState) static unsigned char storage[sizeof(LogState)];
  // A function-local static is initialised once even if several threads make the first call
  // together. The buffer is raw bytes, so no destructor is registered for the state.
  static LogState* state = std::construct_at(reinterpret_cast<LogState*>(storage));
  return *state;
}

}  // namespace

spdlog::level::level_enum Log::ToSpd(Level level) {
  switch (level) {
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: return spdlog::level::off;
  }
  return spdlog::level::off;
}

spdlog::logger& Log::Logger() { return *State().logger; }

void Log::SetLevel(Level level) {
  LogState& state = State();
  // Both copies change together: ShouldLog reads this one before formatting, and the logger
  // applies its own to lines sent through spdlog directly.
  state.level = level;
  state.logger->set_level(ToSpd(level));
}

Log::Level Log::GetLevel() { return State().level; }

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  state.quiet = quiet;
  state.stderrSink->set_level(quiet ? spdlog::level::off : state.terminalLevel);
}

void Log::SetTerminalLevel(Level level) {
  LogState& state = State();
  state.terminalLevel = ToSpd(level);
  // While quiet, the new level is only remembered; SetQuiet(false) applies it.
  if (!state.quiet) state.stderrSink->set_level(state.terminalLevel);
}

bool Log::OpenFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keep) {
  // Runs before the new file is tried, so a failed open leaves no file sink at all, not the
  // previous one.
  CloseFile();
  LogState& state = State();
  try {
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), maxBytes, keep);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    state.fileSink = sink;
    state.logger->sinks().push_back(sink);
    // A killed game keeps every line written before it.
    state.logger->flush_on(spdlog::level::info);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    // Reaches only the remaining sinks, and the flush level is still the one CloseFile set.
    Info("No log file at {}: {}", path.string(), e.what());
    return false;
  }
}

void Log::CloseFile() {
  LogState& state = State();
  if (!state.fileSink) return;
  state.fileSink->flush();
  std::erase(state.logger->sinks(), state.fileSink);
  state.fileSink.reset();
  state.logger->flush_on(spdlog::level::warn);
}

bool Log::IsQuiet() { return State().quiet; }

bool Log::ShouldLog(Level level) {
  Level current = State().level;
  // Relies on the order of the enumerators. At Warn, Info is refused and Error passes; Off on
  // either side refuses the line.
  return level != Level::Off && current != Level::Off && level >= current;
}

LogCapture::LogCapture() { State().captureSink->Attach(this); }

LogCapture::~LogCapture() { State().captureSink->Detach(this); }

void LogCapture::Record(Log::Level level, std::string_view text) {
  std::lock_guard lock(mutex);
  entries.push_back({level, std::string(text)});
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
std::size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex);
  return static_cast<std::size_t>(std::count_if(
      entries.begin(), entries.end(), [&](const Entry& e) { return e.text.find(text) != std::string::npos; }));
}

std::size_t LogCapture::Count(Log::Level level) const {
  std::lock_guard lock(mutex);
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.level == level; }));
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex);
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const Entry& e : entries) lines.push_back(e.text);
  return lines;
}

// Returns a copy, so the caller can read it without the lock while logging goes on.
std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(mutex);
  return entries;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex);
  entries.clear();
}
