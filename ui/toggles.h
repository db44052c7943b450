// Switch plumbing: a switch's value published as "TOGGLE_UPDATED_" + name, an
// action that keeps the latest value in a machine variable, and two small
// followers of a switch.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/message_bus.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class UiText;

class ToggleDispatcher : public Component {
 public:
  static constexpr const char* PREFIX = "TOGGLE_UPDATED_";
  std::string toggleName;
  void SendToggle(const std::string& name, bool value);
  void SendToggle(bool value) { SendToggle(toggleName, value); }
};

class ListenToggle : public StateAction {
 public:
  std::string toggleName;
  FsmVar<bool> saveToggle;
  void OnEnter() override;
  void OnExit() override;

 private:
  ListenerId listener;
};

class ToggleFilter : public Component {
 public:
  bool toggleOnAtStart = false;
  Event<> OnToggleOn;
  Event<> OnToggleOff;
  void Start() override;
  void OnToggled(bool value);
};

class ToggleTextColor : public Component {
 public:
  UiText* textMesh = nullptr;
  Color onColor{1, 1, 1, 1};
  Color offColor{0.6f, 0.6f, 0.6f, 1};
  bool isTween = false;
  void Toggle(bool value);
};
