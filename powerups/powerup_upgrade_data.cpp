#include "powerups/powerup_upgrade_data.h"

#include <algorithm>

int PowerupUpgradeData::DurationForLevel(int level) const {
  if (levelsDuration.empty()) return defaultDuration;
  int last = static_cast<int>(levelsDuration.size()) - 1;
  return levelsDuration[static_cast<size_t>(std::clamp(level, 0, last))];
}
