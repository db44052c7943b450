// The blocker dialog's flow steps: whether a blocked world can be bought or earned now, the texts and
// price of its dialog, and the change of the blocker's look.
#pragma once

#include <string>

#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class GameObject;
struct LevelLockedConfig;

// Sends passEvent when the blocker's currency holds its price; does not finish.
class CanPurchaseLevel : public StateAction {
 public:
  FsmVar<GameObject*> blocker;
  std::string passEvent, failEvent;
  void OnEnter() override;
};

// Sends passEvent when its counter holds the requirement; else sends failEvent and finishes.
class CanUnlockLevel : public StateAction {
 public:
  FsmVar<GameObject*> blocker;
  std::string passEvent, failEvent;
  void OnEnter() override;
};

// "Unblocked", "Blocked" or "Active"; any other name changes nothing.
class ChangeBlockerState : public StateAction {
 public:
  FsmVar<GameObject*> blocker;
  FsmVar<std::string> state;
  void OnEnter() override;
};

class GetLevelBlockerLevelName : public StateAction {
 public:
  FsmVar<GameObject*> blocker;
  FsmVar<std::string> levelName;
  void OnEnter() override;
};

class GetLevelBlockerPrice : public StateAction {
 public:
  FsmVar<GameObject*> blocker;
  FsmVar<int> price;
  void OnEnter() override;
};

class SetPurchaseLevelText : public StateAction {
 public:
  FsmVar<GameObject*> blocker;
  FsmVar<std::string> messageText;
  void OnEnter() override;
};

class SetUnlockLevelText : public StateAction {
 public:
  FsmVar<GameObject*> blocker;
  FsmVar<std::string> messageText;
  void OnEnter() override;
};

// The blocker's configuration on `blocker`, or none.
const LevelLockedConfig* BlockerConfig(GameObject* blocker);
