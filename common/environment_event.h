// The noteworthy happenings around the rider; the member names are the data of the "env" message.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/core/message_data.h"

enum class EnvironmentEvent : int32_t {
  RockJump = 0,
  GapJump = 1,
  ForestPass = 2,
  VillagePass = 3,
  Sunset = 4,
  Sunrise = 5,
  OnPlatformRide = 6,
};

inline constexpr int ENVIRONMENT_EVENT_COUNT = 7;

inline constexpr std::array<std::string_view, ENVIRONMENT_EVENT_COUNT> ENVIRONMENT_EVENT_NAMES{
    "RockJump", "GapJump", "ForestPass", "VillagePass", "Sunset", "Sunrise", "OnPlatformRide"};

inline constexpr std::string_view EnvironmentEventName(EnvironmentEvent e) {
  return EnumName(ENVIRONMENT_EVENT_NAMES, e);
}

inline constexpr std::optional<EnvironmentEvent> ParseEnvironmentEvent(std::string_view name) {
  return ParseEnumName<EnvironmentEvent>(ENVIRONMENT_EVENT_NAMES, name);
}

// The data of the "env" message: the value with its member name as text.
inline MessageData EnvironmentEventData(EnvironmentEvent e) { return MessageData::Enum(e, EnvironmentEventName(e)); }
