// The results screen: shows the six result lines one after another, each counting up and adding its
// weighted share to the total (which the run's flow zeroes first), or all at once when the player skips.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class Analytics;
class TotalScoreUpdater;
class UiElement;
class UiText;

namespace BraceUI {
class WorldVariableResultInt;
}

// Lines, in order: Distance (×1), Score (×1), CoinsCollected (×10), HighFive (×200),
// GapsJumped (×1000), GoalsCompleted (×2000).
class ResultDisplayHandler : public Component {
 public:
  // The results panel's interface element.
  static constexpr const char* ELEMENT = "Results";
  static constexpr int LINE_COUNT = 6;
  static constexpr int TOTAL_TEXT_INDEX = 6;
  static constexpr int COINS_WEIGHT = 10;
  static constexpr int HIGH_FIVE_WEIGHT = 200;
  static constexpr int GAPS_WEIGHT = 1000;
  static constexpr int GOALS_WEIGHT = 2000;

  // In display order; the sequence shows the first six, ShowAll and StopSequence act on all.
  std::vector<UiElement*> resultsElements;
  // One count-up per line, bound to the line's variable.
  std::vector<BraceUI::WorldVariableResultInt*> worldVarResultInts;
  // The six line values, then the total.
  std::vector<UiText*> resultsTexts;
  float uiElementShowDuration = 0.5f;
  float textTweenDuration = 1.0f;
  TotalScoreUpdater* totalScoreUpdater = nullptr;
  // The total as ShowAll worked it out.
  int totalScore = 0;
  // The analytics service; the scene's Analytics object when left empty.
  Analytics* analytics = nullptr;

  void StartSequence();
  void ShowAll();
  void StopSequence();
  void LogAnalyticsEvents();

  bool isSequenceRunning() const;

  // The weighted sum of the six lines, wrapping in 32 bits.
  static int TotalOf(int distance, int score, int coins, int highFives, int gaps, int goals);

 private:
  Coroutine Sequence();
  void AddLine(int index);
  void StopRunning();
  void SetText(int index, const std::string& text);
  int ValueOf(const char* variableName) const;

  CoroutineId sequence = 0;
};
