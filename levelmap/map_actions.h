// The map screen's state-machine actions: lay the map out and show it, fetch
// the icons of the fresh and last levels, switch an icon's look, and move the
// you-are-here marker.
#pragma once

#include <string>

#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class GameObject;

namespace BraceUI {

class MapIcon;

class GenerateLevels : public StateAction {
 public:
  void OnEnter() override;
};

class ShowLevels : public StateAction {
 public:
  void OnEnter() override;
};

// Stores the object of the icon of a level (none when the map has no icon for it).
class GetFreshCompletedIcon : public StateAction {
 public:
  FsmVar<GameObject*> icon;
  void OnEnter() override;
};

class GetFreshUnlockedIcon : public StateAction {
 public:
  FsmVar<GameObject*> icon;
  void OnEnter() override;
};

class GetLastCompletedIcon : public StateAction {
 public:
  FsmVar<GameObject*> icon;
  void OnEnter() override;
};

class GetLastUnlockedIcon : public StateAction {
 public:
  FsmVar<GameObject*> icon;
  void OnEnter() override;
};

class SetIconStateCompleted : public StateAction {
 public:
  FsmVar<GameObject*> mapIcon;
  void OnEnter() override;
};

class SetIconStateUnlocked : public StateAction {
 public:
  FsmVar<GameObject*> mapIcon;
  void OnEnter() override;
};

// Sends the marker to an icon; on arrival sends completeEvent, or finishes without one.
class SetYourHereTarget : public StateAction {
 public:
  FsmVar<GameObject*> yourHere;
  FsmVar<GameObject*> target;
  FsmVar<bool> isTween = false;
  std::string completeEvent;
  void OnEnter() override;
  void OnExit() override { ++visit; }

 private:
  int visit = 0;
};

}  // namespace BraceUI
