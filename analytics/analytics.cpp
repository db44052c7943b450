#include "analytics/analytics.h"

#include "platform/engine/engine.h"
#include "platform/core/log.h"

void Analytics::LogEvent(std::string_view name, std::string_view paramName, int value) {
  Log::Info("Analytics event: {} ({} = {})", name, paramName, value);
  if (recorded.size() >= MAX_RECORDED) recorded.erase(recorded.begin());
  recorded.push_back({std::string(name), std::string(paramName), value});
}

Analytics* Analytics::Find(Engine& engine) { return engine.scenes().FindObjectOfType<Analytics>(true); }
