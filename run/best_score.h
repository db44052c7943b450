// The best total so far on the results screen: kept in the "HighScore" world variable, beaten by a run's
// total, and marked "New best!" when it is.
#pragma once

#include "platform/core/component.h"

class UiElement;
class UiText;

class BestScore : public Component {
 public:
  static constexpr const char* HIGH_SCORE = "HighScore";

  // Shows "Best " and the best total; may be unset.
  UiText* bestText = nullptr;
  // The mark shown when the run beats the best; may be unset.
  UiElement* newBestMark = nullptr;

  // Takes the run's total: true (the best is raised and the mark shown) when it beats the best so far.
  bool Record(int totalScore);
};
