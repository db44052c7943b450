// The three powerups; the names are also the pickups' names and the "PowerupActivated" data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class PowerupType : int32_t {
  Magnet = 0,
  Float = 1,
  Speed = 2,
};

inline constexpr int POWERUP_TYPE_COUNT = 3;

inline constexpr std::array<std::string_view, POWERUP_TYPE_COUNT> POWERUP_TYPE_NAMES{"Magnet", "Float", "Speed"};

inline constexpr std::string_view PowerupTypeName(PowerupType type) {
  auto i = static_cast<size_t>(type);
  return i < POWERUP_TYPE_NAMES.size() ? POWERUP_TYPE_NAMES[i] : std::string_view{};
}

// Exact, case-sensitive member name.
inline std::optional<PowerupType> ParsePowerupType(std::string_view name) {
  for (size_t i = 0; i < POWERUP_TYPE_NAMES.size(); ++i)
    if (POWERUP_TYPE_NAMES[i] == name) return static_cast<PowerupType>(i);
  return std::nullopt;
}
