// The gem price of continuing after a crash (fixed, or growing with every continue already taken),
// and the count of continues taken in this run, which sets the price of the next one.
#pragma once

#include "ui/singleton.h"

namespace BraceUI {

struct ContinueConfig {
  int initialGemCost = 5;
  bool isIncremental = true;
  int gemIncrement = 5;

  int GetGemCost(int continueCount) const {
    if (!isIncremental) return initialGemCost;
    return initialGemCost + continueCount * gemIncrement;
  }
};

class ContinueManager : public Singleton<ContinueManager> {
 public:
  ContinueConfig config;
  int continueCount = 0;

  int GemCost() const { return config.GetGemCost(continueCount); }
  void Continue() { continueCount += 1; }
  // At the end of a run, so the next run starts at the first price again.
  void Reset() { continueCount = 0; }
};

}  // namespace BraceUI
