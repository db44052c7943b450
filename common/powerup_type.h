// The three powerups; the names are also the pickups' names and the "PowerupActivated" data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/enum_names.h"

enum class PowerupType : int32_t {
  Magnet = 0,
  Float = 1,
  Speed = 2,
};

inline constexpr int POWERUP_TYPE_COUNT = 3;

inline constexpr std::array<std::string_view, POWERUP_TYPE_COUNT> POWERUP_TYPE_NAMES{"Magnet", "Float", "Speed"};

inline constexpr std::string_view PowerupTypeName(PowerupType type) { return EnumName(POWERUP_TYPE_NAMES, type); }

inline constexpr std::optional<PowerupType> ParsePowerupType(std::string_view name) {
  return ParseEnumName<PowerupType>(POWERUP_TYPE_NAMES, name);
}
