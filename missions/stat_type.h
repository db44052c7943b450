// The label of the kind of statistic a goal counts; for content and display only, no logic reads it.
#pragma once

#include <cstdint>

enum class StatType : int32_t {
  Jump = 0,
  TravelDistance = 1,
  TotalPoints = 2,
  Bikers = 3,
  Pickup_CoinMagnet = 4,
  Pickup_SpeedBoost = 5,
  Pickup_Fly = 6,
  Pickup_Coins = 7,
  ComboScore = 8,
  Trick_Selfie = 9,
  Trick_Wave = 10,
  Trick_Flex = 11,
  Trick_Relax = 12,
};
