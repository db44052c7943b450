// Base of every goal type: which gameplay event a goal counts, towards which target. While its goal is
// open it keeps a StatTracker on the tracker object and connects it to the source event during runs.
#pragma once

#include <memory>
#include <string>

#include "missions/stat_type.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"

class GameObject;
class MissionGoal;
class StatTracker;

class MissionGoalData {
 public:
  // Unique; the preference key of the goal's stored progress.
  std::string ID;
  StatType goalType = StatType::Jump;
  int targetValue = 0;
  // Raised when the target is reached.
  Event<MissionGoalData&> onGoalFinish;
  // Run time: the counter attached for this goal and the holder of its progress.
  StatTracker* statTracker = nullptr;
  MissionGoal* goalHolder = nullptr;

  MissionGoalData() = default;
  virtual ~MissionGoalData() = default;
  MissionGoalData& operator=(const MissionGoalData&) = delete;

  // Adds the goal's tracker to `go` (the tracker object), started at the holder's progress.
  virtual void Initialize(GameObject& go, MissionGoal& holder);
  // Connects the tracker to the source event.
  virtual void StartTrack();
  // The tracker reached the target: the holder's progress becomes the target and everything is let go.
  virtual void EndTrack();

  // The goal type's name, as logged and as written in content.
  virtual const char* TypeName() const = 0;
  // A fresh copy of the configuration, without run-time state.
  virtual std::unique_ptr<MissionGoalData> Clone() const = 0;

  // Lets go of an open goal without reaching its target (its mission level was left); the tracker
  // is removed.
  void Abandon();
  bool isTracking() const { return tracking; }
  // The tracker, while it is alive and counting.
  StatTracker* LiveTracker() const;

 protected:
  // Configuration is copied; run-time state is not.
  MissionGoalData(const MissionGoalData& other);

  // Finds the source component on the tracker object.
  virtual void FindSource(GameObject& go) = 0;
  // Attaches the tracker's counting to the source event; false when there is no source.
  virtual bool Connect(StatTracker& tracker) = 0;
  virtual void Disconnect(StatTracker& tracker) = 0;
  virtual bool LogsGoalFinished() const { return false; }
  virtual bool LogsProgressOnInitialize() const { return true; }

 private:
  void LetGo();

  LifeToken trackerLife;
  bool tracking = false;
};
