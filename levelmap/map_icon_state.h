// One look of a level icon or blocker ("Locked", "Completed", ...): the
// properties it shows and hides, the objects it switches, its number label and
// the state machines that play its change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

class GameObject;
class StateMachineHost;
class UiText;

namespace BraceUI {

class MapIconProperty;

class MapIconState : public Component {
 public:
  std::string stateName;
  std::vector<MapIconProperty*> shownProperties;
  std::vector<MapIconProperty*> hiddenProperties;
  std::vector<GameObject*> shownObjects;
  std::vector<GameObject*> hiddenObjects;
  UiText* levelNumber = nullptr;
  std::vector<StateMachineHost*> transitionFSM;
  // From the state object's first frame until it is disabled.
  bool onStarted = false;

  void Load(const std::string& levelName);
  void Show();
  void ShowObjects();
  void HideObjects();
  void PlayTransitionFSM();
  // Shows once the state object has had its first frame.
  void CoShow();
  void SetLevelNumber(int n);

  void Start() override { started = onStarted = true; }
  // A pooled icon coming back into use has had its first frame long ago.
  void OnEnable() override { onStarted = started; }
  void OnDisable() override { onStarted = false; }

 private:
  bool started = false;
};

// The state of that name in the list (exact match), or null.
MapIconState* FindMapIconState(const std::vector<MapIconState*>& states, std::string_view stateName);

}  // namespace BraceUI
