// The game's door to the analytics service: named events, bare or with one
// integer parameter. Kept on this machine: each event goes to the log and, with
// a data directory, as one JSON line to "analytics.jsonl" there; the latest
// ones and a count per name stay in memory. No network.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

class Engine;

class Analytics : public Component {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  struct Entry {
    std::string name;
    std::string paramName;
    int value = 0;
  };
  // Older entries are dropped beyond this, so a long session does not grow
  // without end.
  static constexpr std::size_t MAX_RECORDED = 256;

  virtual void LogEvent(std::string_view name, std::string_view paramName, int value);
  void LogEvent(std::string_view name) { LogEvent(name, {}, 0); }

  const std::vector<Entry>& events() const { return recorded; }
  void ClearEvents() { recorded.clear(); }
  // Events logged by this process, per name.
  const std::map<std::string, int, std::less<>>& counts() const { return perName; }
  // Empty: events stay in memory and the log.
  std::filesystem::path file;

  // The analytics object of the loaded scenes (active or not), or null.
  static Analytics* Find(Engine& engine);
  // The one that survives scene loads, made when missing; it writes under the
  // engine's data directory.
  static Analytics& Ensure(Engine& engine);

 private:
  void Append(std::string_view name, std::string_view paramName, int value);

  std::vector<Entry> recorded;
  std::map<std::string, int, std::less<>> perName;
  bool fileFailed = false;
};
