// Adds the weighted result lines to "TotalScore" one by one and lets the total's display count up;
// the run's flow zeroes the total before the first line.
#pragma once

#include "platform/core/component.h"

namespace BraceUI {
class WorldVariableResultInt;
}

class TotalScoreUpdater : public Component {
 public:
  // The total's number display, bound to "TotalScore".
  BraceUI::WorldVariableResultInt* resultInt = nullptr;

  void AddDistance();
  void AddTrickScore();
  void AddCoinsCollected(int multiplier);
  void AddHighFive(int multiplier);
  void AddGapsJumped(int multiplier);
  void AddGoalsCompleted(int multiplier);

 private:
  void Add(const char* lineVariable, int multiplier);
};
