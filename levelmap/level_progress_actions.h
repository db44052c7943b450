// The flows' progression steps: state actions of the map screen's flow and graph tasks of the results
// flow, each a thin step over level_progress.
#pragma once

#include <string>

#include "levelmap/map_config.h"
#include "platform/flow/action_task.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class UnlockLevel : public StateAction {
 public:
  FsmVar<std::string> levelName;
  FsmVar<bool> isSetAsFresh = false;
  void OnEnter() override;
};

class CanUnlockNextLevel : public StateAction {
 public:
  // When none is given, the current layout's (a MapLayout).
  const MapConfig* mapConfig = nullptr;
  void OnEnter() override;
};

class ResetFreshLevels : public StateAction {
 public:
  void OnEnter() override;
};

// Sends `pass` when the profile string is set and not empty, else `fail`.
class HasFreshCompletedLevel : public StateAction {
 public:
  std::string pass, fail;
  void OnEnter() override;
};

class HasFreshUnlockedLevel : public StateAction {
 public:
  std::string pass, fail;
  void OnEnter() override;
};

// Compares with the machine's own string variable "levelName"; does not finish.
class IsFreshUnlocked : public StateAction {
 public:
  std::string passEvent, failEvent;
  void OnEnter() override;
};

class SetWorldVariableStars : public StateAction {
 public:
  void OnEnter() override;
};

// Branches on the locked state of the MapIcon on `icon`; does not finish.
class IsLockedAction : public StateAction {
 public:
  FsmVar<GameObject*> icon;
  std::string lockedEvent, unlockedEvent;
  void OnEnter() override;
};

class SetLevelComplete : public ActionTask {
 public:
  void OnExecute() override;
};

class SetStarsFromWorldVariable : public ActionTask {
 public:
  std::string worldVariableName = "Stars_Earned";
  void OnExecute() override;
};

class AddStar : public ActionTask {
 public:
  int maxStars = 3;
  void OnExecute() override;
};
