/*
 * Prices a continue linearly: after two continues the defaults give 5 + 2 * 5 = 15.
 */
#include "run/continue_config.h"

namespace BraceUI {

int ContinueConfig::GetGemCost(int continueCount) const {
  if (!isIncremental) return initialGemCost;
  return initialGemCost + continueCount * gemIncrement;
}

}  // namespace BraceUI
