// The in-run elements a spawner can put out; each member's name is also its pool template name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The values index the table in GameElementName, so a new member needs its name at the same
// position and the bound of 10 raised in both functions below.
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

inline constexpr const char* GameElementName(GameElementType t) {
  constexpr const char* names[] = {"Rock1", "Rock2", "Rock3", "Rock4", "Coin", "CoinBag",
                                   "MysteryBox", "Biker", "Float", "Magnet", "Speed"};
  int i = static_cast<int>(t);
  // A value cast from outside the enum gives an empty string instead of reading past the table.
  return i >= 0 && i <= 10 ? names[i] : "";
}

// Exact, case-sensitive search: "CoinBag" gives CoinBag, "coinbag" gives nullopt.
inline std::optional<GameElementType> ParseGameElementType(std::string_view name) {
  for (int i = 0; i <= 10; ++i)
    if (name == GameElementName(static_cast<GameElementType>(i))) return static_cast<GameElementType>(i);
  return std::nullopt;
}

// Holds only while the rocks keep the lowest values: Rock4 (3) passes, Coin (4) does not.
inline constexpr bool IsRock(GameElementType t) { return static_cast<int>(t) <= static_cast<int>(GameElementType::Rock4); }
