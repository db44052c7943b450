// One mission of the current level at run time: its goals' holders, how many are reached and complete,
// and its completion marker in the preferences.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"

class Engine;
class GameObject;
class MissionGoal;
struct MissionData;

class Mission {
 public:
  const MissionData* missionData = nullptr;
  bool isCompleted = false;
  // One per goal of the configuration, same order.
  std::vector<std::unique_ptr<MissionGoal>> goals;
  // Goals reported complete; -1 once the mission is complete.
  int completeCount = 0;
  // Goals whose target was reached (drives the notification).
  int achieveCount = 0;
  // With the mission and the from-save flag.
  Event<Mission&, bool> onMissionFinished;

  // Makes the goals' holders from the preferences; open goals put their trackers on `trackerObject`.
  Mission(const MissionData& data, GameObject& trackerObject);
  ~Mission();
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  // Progress over all goals, 0..100; 0 when the targets do not sum to a positive number.
  float GetCompletionPercentage() const;
  void OnGoalAchieved(MissionGoal& goal);
  void OnGoalCompleted(MissionGoal& goal, bool fromSave);
  void SaveGoalProgress();
  // The skip: stored complete at once.
  void ForceFinishMission();

 private:
  void StoreComplete();
  // Goals of the configuration; while the holders are still being made, more than `goals` holds.
  int GoalCount() const;

  Engine* engine = nullptr;
};
