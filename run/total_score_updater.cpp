/*
 * Each public method picks a stored counter and its weight, and Add does the rest: read the
 * counter, add it weighted to the stored total, start the display. Distance and trick score weigh
 * 1; the caller gives the other weights. Nothing records which lines were added, so a second call
 * counts a line twice.
 */
#include "run/total_score_updater.h"

#include <cstdint>

#include "common/pelka_constants.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "run/result_variables.h"
#include "worldvars/world_variable_result_int.h"

void TotalScoreUpdater::AddDistance() { Add(PelkaConstants::WORLD_DISTANCE, 1); }

void TotalScoreUpdater::AddTrickScore() { Add(PelkaConstants::WORLD_SCORE, 1); }

void TotalScoreUpdater::AddCoinsCollected(int multiplier) { Add(ResultVariables::COINS_COLLECTED, multiplier); }

void TotalScoreUpdater::AddHighFive(int multiplier) { Add(ResultVariables::HIGH_FIVE, multiplier); }

void TotalScoreUpdater::AddGapsJumped(int multiplier) { Add(ResultVariables::GAPS_JUMPED, multiplier); }

void TotalScoreUpdater::AddGoalsCompleted(int multiplier) { Add(ResultVariables::GOALS_COMPLETED, multiplier); }

void TotalScoreUpdater::Add(const char* lineVariable, int multiplier) {
  WorldVariableStore& store = engine().worldVariables();
  WorldVariable* total = store.Find(ResultVariables::TOTAL_SCORE);
  WorldVariable* line = store.Find(lineVariable);
  // Without either variable the total stays as it was.
  if (!total || !line) return;
  int value = line->Value();
  // A total of 100, a line of 7 and a multiplier of 10 give 170.
  total->SetDirect(saturating::Add(total->Value(), value, multiplier));
  // A zero line adds nothing, so the display is not replayed for it.
  if (value != 0 && resultInt) resultInt->Tween();
}
