// The run-time holder of one goal's progress: loads it from the preferences, hands it to the goal's
// tracker, takes the tracker's reports and stores the progress at the end of a run.
#pragma once

#include <memory>

#include "platform/core/event.h"

class GameObject;
class MissionGoalData;
class Preferences;

class MissionGoal {
 public:
  // The goal's own copy of its configuration, which also holds its run-time links.
  std::unique_ptr<MissionGoalData> _goalData;
  int targetValue = 0;
  int goalProgress = 0;
  // Raised when the goal is saved as complete (or found complete at load), with the from-save flag.
  Event<MissionGoal&, bool> onGoalFinished;
  // Raised when the progress reaches the target during play.
  Event<MissionGoal&> onGoalAchieved;

  explicit MissionGoal(const MissionGoalData& data);
  ~MissionGoal();
  MissionGoal(const MissionGoal&) = delete;
  MissionGoal& operator=(const MissionGoal&) = delete;

  // Reads the stored progress; unless the goal is already complete, attaches its tracker to `go`.
  // `persistent`: the stored progress carries over (accumulated missions), else progress starts at 0.
  void Initialize(GameObject& go, bool persistent);
  void Track();
  void AdjustProgress(int progress);
  void SaveProgress();
  // Lets go of the goal's tracker (its mission level was left).
  void Release();

  // The stored progress said complete when the goal was loaded.
  bool completeAtLoad() const { return loadedComplete; }
  const char* id() const;

 private:
  Preferences* prefs = nullptr;
  bool loadedComplete = false;
};
