/*
 * Runs the life of a goal's tracker. Initialize adds it and subscribes to it, StartTrack connects
 * it to the source that the goal type found, and either EndTrack or Abandon lets it go. StartTrack
 * does nothing without a live tracker, so Initialize has to come first.
 */
#include "missions/mission_goal_data.h"

#include "missions/mission_goal.h"
#include "missions/stat_tracker.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

MissionGoalData::MissionGoalData(const MissionGoalData& other)
    : ID(other.ID), goalType(other.goalType), targetValue(other.targetValue) {}

StatTracker* MissionGoalData::LiveTracker() const {
  // The token is tested before isRemoved, which would otherwise read a destroyed object.
  if (!statTracker || trackerLife.expired() || statTracker->isRemoved()) return nullptr;
  return statTracker;
}

void MissionGoalData::Initialize(GameObject& go, MissionGoal& holder) {
  if (LogsProgressOnInitialize()) {
    Log::Info("Initializing: {} Current Progress: {}", TypeName(), holder.goalProgress);
  } else {
    Log::Info("Initializing: {}", TypeName());
  }
  goalHolder = &holder;
  statTracker = go.AddComponent<StatTracker>();
  trackerLife = statTracker->lifeToken();
  statTracker->Initialize(holder.goalProgress, targetValue);
  statTracker->onGoalReached.Add(this, &MissionGoalData::EndTrack);
  statTracker->onUpdateProgress.Add(&holder, &MissionGoal::AdjustProgress);
  FindSource(go);
}

void MissionGoalData::StartTrack() {
  StatTracker* tracker = LiveTracker();
  if (!tracker) return;
  if (!Connect(*tracker)) {
    Log::Error("{} {}: its source is missing on the tracker object, the goal is not tracked", TypeName(), ID);
    // `tracking` stays false, so LetGo will not disconnect a source that was not connected.
    return;
  }
  tracking = true;
}

void MissionGoalData::EndTrack() {
  if (LogsGoalFinished()) Log::Info("Goal Finished");
  onGoalFinish.Invoke(*this);
  // Reports the full target, which makes the holder raise onGoalAchieved: with a target of 5 it
  // gets 5, and 5 >= 5.
  if (goalHolder) goalHolder->AdjustProgress(targetValue);
  LetGo();
}

void MissionGoalData::Abandon() {
  // Kept in a local because LetGo clears statTracker.
  StatTracker* tracker = statTracker && !trackerLife.expired() ? statTracker : nullptr;
  LetGo();
  if (tracker) tracker->Remove();
}

void MissionGoalData::LetGo() {
  // A destroyed tracker has nothing left to unsubscribe from, so only the fields are reset.
  if (!statTracker || trackerLife.expired()) {
    statTracker = nullptr;
    tracking = false;
    return;
  }
  StatTracker& tracker = *statTracker;
  if (tracking) Disconnect(tracker);
  tracker.onGoalReached.Remove(this, &MissionGoalData::EndTrack);
  if (goalHolder) tracker.onUpdateProgress.Remove(goalHolder, &MissionGoal::AdjustProgress);
  tracking = false;
  statTracker = nullptr;
}
