/*
 * Keeps a goal's count and fires onGoalReached once at the target; until then OnRoundOver can
 * report the value.
 */
#include "missions/stat_tracker.h"

void StatTracker::Initialize(int currentValue, int target) {
  startValue = currentValue;
  statCounter = currentValue;
  targetCounter = target;
}

void StatTracker::UpdateStat() {
  if (removed) return;
  ++localCtr;
  statCounter = startValue + localCtr;
  CheckIfReachedTarget();
}

void StatTracker::UpdateStat(const TrickData&) { UpdateStat(); }

void StatTracker::UpdateStat(int ctr) {
  if (removed) return;
  // The running total replaces the last one: from a start of 10, reports of 3 and then 5 give 13
  // and then 15.
  statCounter = startValue + ctr;
  CheckIfReachedTarget();
}

void StatTracker::UpdateStatOneShot(int ctr) {
  if (removed) return;
  // The start value is left out.
  statCounter = ctr;
  CheckIfReachedTarget();
}

void StatTracker::OnRoundOver() {
  if (removed) return;
  onUpdateProgress.Invoke(statCounter);
}

void StatTracker::Remove() {
  removed = true;
  Destroy();
}

void StatTracker::CheckIfReachedTarget() {
  if (statCounter < targetCounter) return;
  // Marked first, so an event raised again from inside the handlers counts nothing.
  removed = true;
  onGoalReached.Invoke();
  Destroy();
}
