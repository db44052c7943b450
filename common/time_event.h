// The phases of the day, in the order the sun meets them; the data of the "TimeChanged" message.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/core/message_data.h"

enum class TimeEvent : int32_t {
  Dawn = 0,
  Day = 1,
  Dusk = 2,
  DuskToNight1 = 3,
  DuskToNight2 = 4,
  Night = 5,
  NightToDawn = 6,
};

inline constexpr int TIME_EVENT_COUNT = 7;

inline constexpr std::array<std::string_view, TIME_EVENT_COUNT> TIME_EVENT_NAMES{
    "Dawn", "Day", "Dusk", "DuskToNight1", "DuskToNight2", "Night", "NightToDawn"};

inline constexpr std::string_view TimeEventName(TimeEvent e) { return EnumName(TIME_EVENT_NAMES, e); }

inline constexpr std::optional<TimeEvent> ParseTimeEvent(std::string_view name) {
  return ParseEnumName<TimeEvent>(TIME_EVENT_NAMES, name);
}

// The phase a message carries: an enumeration value or number in range, or a member name as text.
inline std::optional<TimeEvent> TimeEventFrom(const MessageData& data) {
  using Kind = MessageData::Kind;
  if (data.kind() == Kind::Enum || data.kind() == Kind::Int) {
    int v = data.AsInt();
    if (v < 0 || v >= TIME_EVENT_COUNT) return std::nullopt;
    return static_cast<TimeEvent>(v);
  }
  if (data.kind() == Kind::String) return ParseTimeEvent(data.AsString());
  return std::nullopt;
}

inline MessageData TimeEventData(TimeEvent e) { return MessageData::Enum(e, TimeEventName(e)); }
