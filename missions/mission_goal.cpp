#include "missions/mission_goal.h"

#include "missions/mission_data.h"
#include "missions/mission_goal_data.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"

MissionGoal::MissionGoal(const MissionGoalData& data) : _goalData(data.Clone()), targetValue(data.targetValue) {}

MissionGoal::~MissionGoal() = default;

const char* MissionGoal::id() const { return _goalData->ID.c_str(); }

void MissionGoal::Initialize(GameObject& go, bool persistent) {
  prefs = &go.engine().preferences();
  int stored = prefs->GetInt(_goalData->ID, 0);
  if (stored == MissionData::COMPLETE) {
    // Counted as reached, so the mission's share and what is stored again both say complete.
    loadedComplete = true;
    goalProgress = targetValue;
    return;
  }
  // A negative value other than the marker is damage; it counts as no progress.
  goalProgress = persistent && stored > 0 ? stored : 0;
  _goalData->Initialize(go, *this);
}

void MissionGoal::Track() {
  if (loadedComplete) return;
  _goalData->StartTrack();
}

void MissionGoal::AdjustProgress(int progress) {
  goalProgress = progress;
  if (goalProgress >= targetValue) onGoalAchieved.Invoke(*this);
}

void MissionGoal::SaveProgress() {
  if (goalProgress >= targetValue) {
    onGoalFinished.Invoke(*this, false);
    goalProgress = MissionData::COMPLETE;
  }
  if (prefs) prefs->SetInt(_goalData->ID, goalProgress);
}

void MissionGoal::Release() { _goalData->Abandon(); }
