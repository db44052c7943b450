// Names of the world variables of the results sequence and the mystery-box counter that the shared
// constant table does not carry.
#pragma once

struct ResultVariables {
  static constexpr const char* TOTAL_SCORE = "TotalScore";
  static constexpr const char* COINS_COLLECTED = "CoinsCollected";
  static constexpr const char* HIGH_FIVE = "HighFive";
  static constexpr const char* GAPS_JUMPED = "GapsJumped";
  static constexpr const char* GOALS_COMPLETED = "GoalsCompleted";
  static constexpr const char* STARS_EARNED = "Stars_Earned";
  static constexpr const char* MYSTERY_BOX_SPAWNED = "MysteryBoxSpawned";
};
