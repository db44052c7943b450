// The counter of one tracked goal, added to the tracker object while its goal is open: counts the
// goal's gameplay event and announces when the target is reached or, at the end of a run, its value.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

struct TrickData;

// Carries the counter's value to the goal's holder.
class UpdateProgress : public Event<int> {};

class StatTracker : public Component {
 public:
  Event<> onGoalReached;
  UpdateProgress onUpdateProgress;
  // Counted events since the tracker was made.
  int localCtr = 0;
  int statCounter = 0;
  // Progress at load: the stored progress for accumulated missions, else 0.
  int startValue = 0;
  int targetCounter = 0;

  void Initialize(int currentValue, int target);
  // One more event.
  void UpdateStat();
  // One more finished trick.
  void UpdateStat(const TrickData& trick);
  // The source reports a running total; the tracker adds it to its start.
  void UpdateStat(int ctr);
  // The source reports a value that stands alone (the latest combo, for instance).
  void UpdateStatOneShot(int ctr);
  // End of the run: reports the counter to the goal's holder.
  void OnRoundOver();

  // Takes the tracker off its object; it counts and reports nothing more.
  void Remove();
  // Set once the target was reached or the goal was let go.
  bool isRemoved() const { return removed; }

 private:
  void CheckIfReachedTarget();

  bool removed = false;
};

// The counting operations by rule, as goal types attach them to their source events.
namespace stat_counting {
inline constexpr void (StatTracker::*EACH)() = &StatTracker::UpdateStat;
inline constexpr void (StatTracker::*EACH_TRICK)(const TrickData&) = &StatTracker::UpdateStat;
inline constexpr void (StatTracker::*VALUE)(int) = &StatTracker::UpdateStat;
inline constexpr void (StatTracker::*ONE_SHOT)(int) = &StatTracker::UpdateStatOneShot;
}  // namespace stat_counting
