/*
 * Presents the run's six values and their weighted total in one of two ways. StartSequence runs a
 * coroutine that reveals a line, starts its count-up and has totalScoreUpdater add its share;
 * ShowAll cancels that and writes the texts directly from the world variables. Indexes 0 to 5 tie
 * together the elements, the count-ups, the texts and the cases of AddLine, so their order must
 * agree.
 */
#include "run/result_display_handler.h"

#include <string>

#include "analytics/analytics.h"
#include "common/pelka_constants.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "run/result_variables.h"
#include "run/total_score_updater.h"
#include "worldvars/world_variable_result_int.h"

// Adds value times weight line by line: 500 m, score 1200, 30 coins, 2 high fives, 1 gap and 1
// goal give 500 + 1200 + 300 + 400 + 1000 + 2000 = 5400.
int ResultDisplayHandler::TotalOf(int distance, int score, int coins, int highFives, int gaps, int goals) {
  int total = saturating::Add(0, distance, 1);
  total = saturating::Add(total, score, 1);
  total = saturating::Add(total, coins, COINS_WEIGHT);
  total = saturating::Add(total, highFives, HIGH_FIVE_WEIGHT);
  total = saturating::Add(total, gaps, GAPS_WEIGHT);
  return saturating::Add(total, goals, GOALS_WEIGHT);
}

void ResultDisplayHandler::StartSequence() {
  // Sequence indexes both vectors without a bounds check, so short ones are refused here. Null
  // entries are accepted and only skip their own step.
  if (resultsElements.size() < LINE_COUNT || worldVarResultInts.size() < LINE_COUNT) {
    Log::Error("ResultDisplayHandler: the results screen needs {} lines and count-ups, has {} and {}", LINE_COUNT,
               resultsElements.size(), worldVarResultInts.size());
    return;
  }
  // Two sequences at once would both add their lines to the same total.
  StopRunning();
  sequence = StartCoroutine(Sequence());
}

// A line takes both waits, so at the default 0.5 and 1.0 seconds the six lines last about 9
// seconds. The count-up and the addition to the total start together, after the first wait.
Coroutine ResultDisplayHandler::Sequence() {
  for (int i = 0; i < LINE_COUNT; ++i) {
    if (UiElement* element = resultsElements[static_cast<size_t>(i)]) element->Show();
    co_await Wait(uiElementShowDuration);
    if (BraceUI::WorldVariableResultInt* count = worldVarResultInts[static_cast<size_t>(i)]) count->Tween();
    AddLine(i);
    co_await Wait(textTweenDuration);
  }
  co_await NextFrame();
}

// Distance and trick score are passed without a weight, as theirs is 1. The others use the same
// constants as TotalOf, which keeps the two ways of showing the total in step.
void ResultDisplayHandler::AddLine(int index) {
  if (!totalScoreUpdater) return;
  switch (index) {
    case 0: totalScoreUpdater->AddDistance(); break;
    case 1: totalScoreUpdater->AddTrickScore(); break;
    case 2: totalScoreUpdater->AddCoinsCollected(COINS_WEIGHT); break;
    case 3: totalScoreUpdater->AddHighFive(HIGH_FIVE_WEIGHT); break;
    case 4: totalScoreUpdater->AddGapsJumped(GAPS_WEIGHT); break;
    case 5: totalScoreUpdater->AddGoalsCompleted(GOALS_WEIGHT); break;
    default: break;
  }
}

void ResultDisplayHandler::ShowAll() {
  StopRunning();
  int distance = ValueOf(PelkaConstants::WORLD_DISTANCE);
  int score = ValueOf(PelkaConstants::WORLD_SCORE);
  int coins = ValueOf(ResultVariables::COINS_COLLECTED);
  int highFives = ValueOf(ResultVariables::HIGH_FIVE);
  int gaps = ValueOf(ResultVariables::GAPS_JUMPED);
  int goals = ValueOf(ResultVariables::GOALS_COMPLETED);
  SetText(0, std::to_string(distance) + "m");
  SetText(1, std::to_string(score));
  // The factors in these texts are written by hand, so they must be changed along with the weight
  // constants.
  SetText(2, std::to_string(coins) + " x 10");
  SetText(3, std::to_string(highFives) + " x 200");
  SetText(4, std::to_string(gaps) + " x 1000");
  SetText(5, std::to_string(goals) + " x 2000");
  // Worked out afresh from the variables, so it does not matter how many lines a cancelled
  // sequence had already added.
  totalScore = TotalOf(distance, score, coins, highFives, gaps, goals);
  SetText(TOTAL_TEXT_INDEX, std::to_string(totalScore));
  for (UiElement* element : resultsElements)
    if (element) element->Show();
}

void ResultDisplayHandler::StopSequence() {
  StopRunning();
  for (UiElement* element : resultsElements)
    if (element) element->Hide();
  // Only the shown text returns to 0; the totalScore field keeps its value.
  SetText(TOTAL_TEXT_INDEX, "0");
}

void ResultDisplayHandler::LogAnalyticsEvents() {
  Analytics* service = analytics ? analytics : Analytics::Find(engine());
  if (!service) {
    Log::Warn("ResultDisplayHandler: no analytics service, results events not sent");
    return;
  }
  service->LogEvent("Average Total Score", "Total Score", totalScore);
  service->LogEvent("Average Trick Score", "Trick Score", ValueOf(PelkaConstants::WORLD_SCORE));
  service->LogEvent("Average Coins", "Coins", ValueOf(ResultVariables::COINS_COLLECTED));
}

bool ResultDisplayHandler::isSequenceRunning() const {
  // The id stays nonzero when a sequence ends by itself, so the scheduler has to be asked too.
  return sequence != 0 && engine().coroutines().IsRunning(sequence);
}

void ResultDisplayHandler::StopRunning() {
  if (sequence == 0) return;
  StopCoroutine(sequence);
  sequence = 0;
}

void ResultDisplayHandler::SetText(int index, const std::string& text) {
  // The total sits at index 6, so a full screen has seven texts. A missing one is logged and the
  // caller goes on with the rest.
  if (index >= static_cast<int>(resultsTexts.size())) {
    Log::Error("ResultDisplayHandler: no results text {} (the screen needs {})", index, LINE_COUNT + 1);
    return;
  }
  if (UiText* target = resultsTexts[static_cast<size_t>(index)]) target->SetText(text);
}

int ResultDisplayHandler::ValueOf(const char* variableName) const {
  WorldVariable* variable = engine().worldVariables().Find(variableName);
  return variable ? variable->Value() : 0;
}
