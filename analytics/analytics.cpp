/*
 * Records named game events in up to three places: the log, a capped in-memory list with a running
 * count per name, and a file of JSON lines. LogEvent updates memory first and then calls Append,
 * which does nothing while no path is set or once the file has failed. Ensure supplies the path
 * from the engine's data directory.
 */
#include "analytics/analytics.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/persistent_component.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

void Analytics::LogEvent(std::string_view name, std::string_view paramName, int value) {
  if (paramName.empty())
    Log::Info("Analytics event: {}", name);
  else
    Log::Info("Analytics event: {} ({} = {})", name, paramName, value);
  // At 256 entries the oldest goes before the new one is added, so the list never exceeds the cap;
  // perName still counts the dropped event.
  if (recorded.size() >= MAX_RECORDED) recorded.erase(recorded.begin());
  recorded.push_back({std::string(name), std::string(paramName), value});
  auto it = perName.find(name);
  if (it == perName.end()) it = perName.emplace(std::string(name), 0).first;
  ++it->second;
  Append(name, paramName, value);
}

void Analytics::Append(std::string_view name, std::string_view paramName, int value) {
  // fileFailed is never reset, so one failure ends file output for this object and its message is
  // logged once.
  if (file.empty() || fileFailed) return;
  nlohmann::json line;
  line["event"] = name;
  if (!paramName.empty()) line["parameters"][std::string(paramName)] = value;
  line["time"] =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Appended line by line: a crash loses at most the line being written, never
  // the earlier ones.
  std::ofstream out(file, std::ios::app);
  if (out) out << line.dump() << '\n';
  if (!out) {
    fileFailed = true;
    // Only the log file hears of it: a read-only save has already said nothing will be kept.
    Log::Info("Cannot write analytics events to {}; they stay in the log only", file.string());
  }
}

Analytics* Analytics::Find(Engine& engine) { return engine.scenes().FindObjectOfType<Analytics>(true); }

Analytics& Analytics::Ensure(Engine& engine) {
  Analytics& a = EnsurePersistent<Analytics>(engine, "Analytics");
  // Only an empty path is filled in, so one set earlier survives repeated calls.
  if (a.file.empty() && !engine.options().dataDir.empty())
    a.file = std::filesystem::path(engine.options().dataDir) / FILE_NAME;
  return a;
}
