/*
 * Runs one mission by building its goals from the mission data and counting two milestones. When
 * achieveCount reaches the goal count, the notification is published; when completeCount does,
 * completion is saved and onMissionFinished fires. Goals loaded complete feed the same counters
 * from the constructor. The mission data is held by pointer and must outlive the mission.
 */
#include "missions/mission.h"

#include "common/pelka_constants.h"
#include "missions/mission_data.h"
#include "missions/mission_goal.h"
#include "missions/mission_goal_data.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"

Mission::Mission(const MissionData& data, GameObject& trackerObject)
    : missionData(&data), engine(&trackerObject.engine()) {
  bool persistent = data.missionType == MissionType::Accumulated;
  for (const auto& goalData : data.missionGoals) {
    auto goal = std::make_unique<MissionGoal>(*goalData);
    goal->Initialize(trackerObject, persistent);
    MissionGoal& g = *goal;
    goals.push_back(std::move(goal));
    if (g.completeAtLoad()) {
      // Already reached: it also counts towards the notification of the goals still open.
      ++achieveCount;
      OnGoalCompleted(g, true);
      continue;
    }
    // Reached only by goals still open. With two of three goals loaded complete, achieveCount
    // stands at 2 and the third goal's event brings it to 3.
    g.onGoalFinished.Add(this, &Mission::OnGoalCompleted);
    g.onGoalAchieved.Add(this, &Mission::OnGoalAchieved);
  }
}

Mission::~Mission() = default;

int Mission::GoalCount() const { return static_cast<int>(missionData->missionGoals.size()); }

float Mission::GetCompletionPercentage() const {
  long long progress = 0;
  long long target = 0;
  // Targets 10 and 30, with the first stored complete and the second at 15, give (10 + 15) / 40,
  // or 62.5.
  for (const auto& goal : goals) {
    // A goal stored complete holds the marker, not a count.
    progress += goal->goalProgress < 0 ? goal->targetValue : goal->goalProgress;
    target += goal->targetValue;
  }
  // A mission without goals reads 0 instead of dividing by zero.
  if (target <= 0) return 0;
  return static_cast<float>(static_cast<double>(progress) / static_cast<double>(target) * 100.0);
}

void Mission::OnGoalAchieved(MissionGoal& goal) {
  goal.onGoalAchieved.Remove(this, &Mission::OnGoalAchieved);
  ++achieveCount;
  if (achieveCount != GoalCount()) return;
  engine->messageBus().Publish(PelkaConstants::MISSION_NOTIF, this, MessageData(missionData->missionDescription));
  isCompleted = true;
}

void Mission::OnGoalCompleted(MissionGoal& goal, bool fromSave) {
  goal.onGoalFinished.Remove(this, &Mission::OnGoalCompleted);
  ++completeCount;
  if (completeCount != GoalCount()) return;
  completeCount = MissionData::COMPLETE;
  StoreComplete();
  goal.goalProgress = goal.targetValue;
  isCompleted = true;
  // Fires last, so listeners see a mission already saved and marked complete.
  onMissionFinished.Invoke(*this, fromSave);
}

void Mission::SaveGoalProgress() {
  for (auto& goal : goals) goal->SaveProgress();
}

// Bypasses the goals: their progress and both counters stay as they were.
void Mission::ForceFinishMission() {
  StoreComplete();
  isCompleted = true;
  onMissionFinished.Invoke(*this, false);
}

void Mission::StoreComplete() {
  Preferences& prefs = engine->preferences();
  prefs.SetInt(missionData->ID, MissionData::COMPLETE);
  prefs.Save();
}
