/*
 * Finds both counters once on waking, then sends each tracked value every frame, changed or not; a
 * counter that was not found sends nothing.
 */
#include "run/score_tracker.h"

#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "run/result_variables.h"

void ScoreTracker::Awake() {
  WorldVariableStore& store = engine().worldVariables();
  coin = store.Find(ResultVariables::COINS_COLLECTED);
  highFives = store.Find(ResultVariables::HIGH_FIVE);
}

void ScoreTracker::Update() {
  if (trackCoin && coin) onCoinUpdate.Invoke(coin->Value());
  if (trackHighFive && highFives) onHighFiveUpdate.Invoke(highFives->Value());
}
