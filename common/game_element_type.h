// The in-run elements a spawner can put out; each member's name is also its pool template name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/enum_names.h"

// Text and value conversions share one name table, which lists the names in the order of the
// enum's numbers. A new member needs its name at the same position there.
enum class GameElementType : int32_t {
  Rock1 = 0,
  Rock2 = 1,
  Rock3 = 2,
  Rock4 = 3,
  Coin = 4,
  CoinBag = 5,
  MysteryBox = 6,
  Biker = 7,
  Float = 8,
  Magnet = 9,
  Speed = 10,
};

inline constexpr std::array<std::string_view, 11> GAME_ELEMENT_NAMES{
    "Rock1", "Rock2", "Rock3", "Rock4", "Coin", "CoinBag", "MysteryBox", "Biker", "Float", "Magnet", "Speed"};

inline constexpr std::string_view GameElementName(GameElementType t) { return EnumName(GAME_ELEMENT_NAMES, t); }

inline constexpr std::optional<GameElementType> ParseGameElementType(std::string_view name) {
  return ParseEnumName<GameElementType>(GAME_ELEMENT_NAMES, name);
}

// Works by order: Rock1 to Rock4 hold 0 to 3, so Coin (4) already fails the test.
inline constexpr bool IsRock(GameElementType t) {
  return static_cast<int>(t) <= static_cast<int>(GameElementType::Rock4);
}
