/*
 * Measures the straight-line distance from the start position and feeds it to two world variables
 * and an event. Start must run first: until it caches the transform, LateUpdate does nothing. The
 * run distance is cut to whole units, while the cross-run counter is rebuilt each time from its
 * starting value plus the rounded sum of changes.
 */
#include "run/distance_tracker.h"

#include <cmath>

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable_store.h"

int DistanceTracker::RoundHalfToEven(double value) {
  double lower = std::floor(value);
  double fraction = value - lower;
  double rounded = lower;
  if (fraction > 0.5) rounded = lower + 1;
  // 2.5 has the even floor 2 and stays there; 3.5 has the odd floor 3 and goes to 4.
  if (fraction == 0.5 && std::fmod(lower, 2.0) != 0) rounded = lower + 1;
  return saturating::Truncate(rounded);
}

int DistanceTracker::Truncate(double value) { return saturating::Truncate(value); }

void DistanceTracker::Start() {
  WorldVariableStore& store = engine().worldVariables();
  distanceWorldVar = store.Find(PelkaConstants::WORLD_DISTANCE);
  accumulatedDistanceWorldVar = store.Find(PelkaConstants::WORLD_ACCUMULATED_DISTANCE);
  startValue = accumulatedDistanceWorldVar ? accumulatedDistanceWorldVar->Value() : 0;
  cachedTransform = &transform();
  startPosition = cachedTransform->position();
}

void DistanceTracker::LateUpdate() {
  if (!cachedTransform || !counting) return;
  ++updateCount;
  float d = Vec3::Distance(startPosition, cachedTransform->position());
  distanceTraveled = d;
  float previous = lastDistance;
  lastDistance = d;
  int whole = Truncate(d);
  if (updateCount >= REPORT_INTERVAL) {
    onDistanceUpdate.Invoke(whole);
    updateCount = 0;
  }
  if (distanceWorldVar) distanceWorldVar->SetDirect(whole);
  // Summing goes on while a box is pending, so the counter catches up once that ends. Moving back
  // towards the start makes the change negative.
  accumulated += d - previous;
  // The cross-run counter waits while a placed mystery box has not been collected.
  if (MysteryBoxPending()) return;
  if (!accumulatedDistanceWorldVar) return;
  accumulatedDistanceWorldVar->SetDirect(saturating::Add(startValue, RoundHalfToEven(accumulated)));
}

bool DistanceTracker::MysteryBoxPending() {
  const Preferences& prefs = engine().preferences();
  // The preferences' revision tells whether the cached answer still holds, which spares a lookup
  // every frame.
  if (pendingReadFrom == &prefs && pendingReadAt == prefs.revision()) return pendingBox;
  pendingReadFrom = &prefs;
  pendingReadAt = prefs.revision();
  pendingBox = prefs.GetBool(PickableConstants::PENDING_MYSTERY_BOX, false);
  return pendingBox;
}

void DistanceTracker::ResetStats() {
  timeElapsed = 0;
  distanceTraveled = 0;
}
