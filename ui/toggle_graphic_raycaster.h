// State action: lets touches reach an interface again, or stops them (while a screen is on its way
// out, so a second press cannot start a second transition).
#pragma once

#include "platform/flow/state_action.h"

class GameObject;

class ToggleGraphicRaycaster : public StateAction {
 public:
  GameObject* uiObject = nullptr;
  bool shouldDisable = false;
  void OnEnter() override;
};
