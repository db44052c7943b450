/*
 * Reads six counters from the variable store, has ResultDisplayHandler weigh them into one total,
 * and counts the stars that total reaches.
 */
#include "scenes/run_result.h"

#include "common/pelka_constants.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "run/result_display_handler.h"
#include "run/result_variables.h"

RunResult RunResult::Of(WorldVariableStore& variables, const std::vector<int>& starThresholds) {
  auto value = [&](const char* name) {
    WorldVariable* v = variables.Find(name);
    // A counter the store lacks adds its line as 0.
    return v ? v->Value() : 0;
  };
  RunResult r;
  r.totalScore =
      ResultDisplayHandler::TotalOf(value(PelkaConstants::WORLD_DISTANCE), value(PelkaConstants::WORLD_SCORE),
                                    value(ResultVariables::COINS_COLLECTED), value(ResultVariables::HIGH_FIVE),
                                    value(ResultVariables::GAPS_JUMPED), value(ResultVariables::GOALS_COMPLETED));
  // Reaching a threshold exactly earns its star, in whatever order they are listed: 200 against
  // 100, 200 and 300 gives two.
  for (int threshold : starThresholds)
    if (r.totalScore >= threshold) ++r.stars;
  return r;
}
