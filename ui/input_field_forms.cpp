/*
 * Carries form input between components and state machines over the message bus. A submitted
 * field's text goes out under the field's name, and a state listening for that name stores it and
 * finishes; status texts travel the other way, from a state to the status line. Both sides meet
 * only through equal message names. The counter, hint and submit button stay off the bus and react
 * to the changed text handed to their handlers.
 */
#include "ui/input_field_forms.h"

#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

void InputFieldSubmit::Submit() {
  Log::Info("Message: INPUTFIELD_SUBMIT_{}", name);
  // Without a field an empty text is still published, so a state waiting for this name finishes
  // all the same.
  engine().messageBus().Publish(PREFIX + name, this, MessageData(inputField ? inputField->text() : std::string()));
}

void ListenInputField::OnEnter() {
  // The callback holds this state, so OnExit has to remove it. The name is read here once;
  // changing inputFieldName while waiting has no effect.
  listener = engine().messageBus().Listen(InputFieldSubmit::PREFIX + inputFieldName, this, [this](const Message& m) {
    std::string text = m.data.Text();
    Log::Info("OnInputFieldSubmit: {}", text);
    if (saveInputField.isBound()) saveInputField.SetValue(text);
    Finish();
  });
}

void ListenInputField::OnExit() {
  if (listener) engine().messageBus().StopListening(listener);
  listener = {};
}

void UpdateInputFieldStatus::OnEnter() {
  Log::Info("UpdateInputfieldStatus");
  engine().messageBus().Publish(STATUS_UPDATED, nullptr, MessageData(message));
  Finish();
}

void InputFieldStatus::OnEnable() {
  engine().messageBus().Listen(UpdateInputFieldStatus::STATUS_UPDATED, this, &InputFieldStatus::OnStatus);
}

void InputFieldStatus::OnDisable() {
  engine().messageBus().StopListening(UpdateInputFieldStatus::STATUS_UPDATED, this, &InputFieldStatus::OnStatus);
  // Drops updates still waiting out their delay; their text is not shown and OnStatusChanged is
  // not raised for them.
  StopAllCoroutines();
}

void InputFieldStatus::OnStatus(const Message& message) {
  std::string text = message.data.Text();
  Log::Info("CoUpdate: {}", text);
  // Each message waits on its own, so updates that overlap each land after
  // their own delay.
  StartCoroutine([](InputFieldStatus* self, std::string t) -> Coroutine {
    // The component and text come in as parameters because the coroutine keeps those across the
    // wait; captures would die with the temporary lambda.
    co_await Wait(self->updatedDelay);
    if (self->statusField) self->statusField->SetText(t);
    self->OnStatusChanged.Invoke();
  }(this, std::move(text)));
}

void InputFieldCount::Start() {
  if (textMesh) textMesh->color = zeroColor;
  if (inputField) characterLimit = inputField->characterLimit;
}

void InputFieldCount::OnInputFieldValueChanged(const std::string& text) {
  // Counted by the field's own rule, since text.size() would count bytes.
  currentCharacterCount = UiInputField::CharacterCount(text);
  if (!textMesh) return;
  textMesh->SetText(std::to_string(currentCharacterCount) + "/" + std::to_string(characterLimit));
  // With a limit of 5, 0 characters give zeroColor, 3 give lessThanColor and 5 give equalColor.
  textMesh->color = currentCharacterCount == characterLimit ? equalColor
                    : currentCharacterCount != 0            ? lessThanColor
                                                            : zeroColor;
}

void InputFieldHint::Start() {
  if (hideAtStart) gameObject().SetActive(false);
}

void InputFieldHint::OnInputFieldValueChanged(const std::string& text) { gameObject().SetActive(!text.empty()); }

void FormSubmitButton::Evaluate() {
  bool usable = (!needTermsAndCondition && inputFieldPassed) ||
                (needTermsAndCondition && termsAndConditionPassed && inputFieldPassed);
  if (button) button->interactable = usable;
}

void FormSubmitButton::OnToggleValueChanged(bool value) {
  termsAndConditionPassed = value;
  Evaluate();
}

void FormSubmitButton::OnInputFieldValueChanged(const std::string& text) {
  // An exact match, not a minimum: with a requirement of 6, both 5 and 7 characters fail.
  inputFieldPassed = UiInputField::CharacterCount(text) == characterRequirement;
  Evaluate();
}

void FormSubmitButton::Start() {
  // Otherwise the button keeps the state it was set up with until the first toggle or text change.
  if (evaluateAtStart) Evaluate();
}

void ClearText::Awake() {
  if (textMesh) textMesh->SetText(" ");
}

void ClearText::Clear() {
  if (textMesh) textMesh->SetText("");
}

void NewLineAdapter::Adapt(const std::string& text) {
  if (textMesh) textMesh->SetText(text);
}
