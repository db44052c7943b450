// Form parts around text input fields: submission as "INPUTFIELD_SUBMIT_" +
// field name, a status line fed by "INPUTFIELD_STATUS_UPDATED", a character
// counter, a hint and a submit button's rule.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/message_bus.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class UiButton;
class UiInputField;
class UiText;

// Publishes the field's current text when Submit() is called. Components sharing a name reach the
// same listeners.
class InputFieldSubmit : public Component {
 public:
  static constexpr const char* PREFIX = "INPUTFIELD_SUBMIT_";
  std::string name;
  UiInputField* inputField = nullptr;
  void Submit();
};

// Holds its state until the named field is submitted; it listens only between OnEnter and OnExit.
class ListenInputField : public StateAction {
 public:
  std::string inputFieldName;
  // Optional: when unbound, the text is logged and the action still finishes.
  FsmVar<std::string> saveInputField;
  void OnEnter() override;
  void OnExit() override;

 private:
  ListenerId listener;
};

// Publishes its text and finishes at once, without waiting for the status line's delay.
class UpdateInputFieldStatus : public StateAction {
 public:
  static constexpr const char* STATUS_UPDATED = "INPUTFIELD_STATUS_UPDATED";
  std::string message;
  void OnEnter() override;
};

class InputFieldStatus : public Component {
 public:
  UiText* statusField = nullptr;
  Event<> OnStatusChanged;
  // Wait between a message's arrival and its display.
  float updatedDelay = 0.25f;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStatus(const Message& message);
};

class InputFieldCount : public Component {
 public:
  UiInputField* inputField = nullptr;
  UiText* textMesh = nullptr;
  // Replaced by the field's own limit in Start, so a value set here counts only without a field.
  int32_t characterLimit = 0;
  int32_t currentCharacterCount = 0;
  Color equalColor{0.4f, 0.9f, 0.4f, 1};
  Color lessThanColor{1, 1, 1, 1};
  Color zeroColor{0.6f, 0.6f, 0.6f, 1};
  void Start() override;
  void OnInputFieldValueChanged(const std::string& text);
};

class InputFieldHint : public Component {
 public:
  bool hideAtStart = false;
  void Start() override;
  void OnInputFieldValueChanged(const std::string& text);
};

// Remembers the last result of the text and of the toggle, so a change in either can be judged
// together with the other.
class FormSubmitButton : public Component {
 public:
  bool evaluateAtStart = false;
  // When false, the toggle has no influence on the button.
  bool needTermsAndCondition = false;
  UiButton* button = nullptr;
  // The exact count needed; 0 passes only an empty text.
  int32_t characterRequirement = 0;
  bool inputFieldPassed = false;
  bool termsAndConditionPassed = false;
  void Evaluate();
  void OnToggleValueChanged(bool value);
  void OnInputFieldValueChanged(const std::string& text);
  void Start() override;
};

class ClearText : public Component {
 public:
  UiText* textMesh = nullptr;
  void Awake() override;
  void Clear();
};

class NewLineAdapter : public Component {
 public:
  UiText* textMesh = nullptr;
  void Adapt(const std::string& text);
};
