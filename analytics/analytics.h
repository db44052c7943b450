// The game's door to the analytics service: named events with one integer parameter. Until the
// service client exists this writes each event to the log and keeps the latest ones for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

class Engine;

class Analytics : public Component {
 public:
  struct Entry {
    std::string name;
    std::string paramName;
    int value = 0;
  };
  // Older entries are dropped beyond this, so a long session does not grow without end.
  static constexpr std::size_t MAX_RECORDED = 256;

  virtual void LogEvent(std::string_view name, std::string_view paramName, int value);

  const std::vector<Entry>& events() const { return recorded; }
  void ClearEvents() { recorded.clear(); }

  // The analytics object of the loaded scenes (active or not), or null.
  static Analytics* Find(Engine& engine);

 private:
  std::vector<Entry> recorded;
};
