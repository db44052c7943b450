// What the results screen makes of a run: the weighted total of its six lines and the stars that total
// earns by the configured thresholds.
#pragma once

#include <vector>

class WorldVariableStore;

struct RunResult {
  int totalScore = 0;
  int stars = 0;

  // From the run's counters as they stand now.
  static RunResult Of(WorldVariableStore& variables, const std::vector<int>& starThresholds);
};
