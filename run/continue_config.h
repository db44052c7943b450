// The gem price of continuing after a crash: fixed, or growing with every continue already taken.
#pragma once

namespace BraceUI {

struct ContinueConfig {
  int initialGemCost = 5;
  bool isIncremental = true;
  int gemIncrement = 5;

  int GetGemCost(int continueCount) const;
};

}  // namespace BraceUI
