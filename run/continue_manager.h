// Counts the continues taken in this run, which set the price of the next one.
#pragma once

#include "run/continue_config.h"
#include "ui/singleton.h"

namespace BraceUI {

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
