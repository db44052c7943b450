/*
 * Publishes a switch's value on the message bus under a prefixed name; the state action listens to
 * that same name between entry and exit. The two followers take the bool through direct calls
 * instead.
 */
#include "ui/toggles.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_text.h"

void ToggleDispatcher::SendToggle(const std::string& name, bool value) {
  engine().messageBus().Publish(PREFIX + name, this, MessageData(value));
}

void ListenToggle::OnEnter() {
  listener = engine().messageBus().Listen(ToggleDispatcher::PREFIX + toggleName, this, [this](const Message& m) {
    if (saveToggle.isBound()) saveToggle.SetValue(m.data.AsBool());
  });
}

void ListenToggle::OnExit() {
  if (listener) engine().messageBus().StopListening(listener);
  // Cleared so that a second exit does not stop the same listener again.
  listener = {};
}

void ToggleFilter::Start() {
  if (toggleOnAtStart) OnToggleOn.Invoke();
}

void ToggleFilter::OnToggled(bool value) {
  if (value)
    OnToggleOn.Invoke();
  else
    OnToggleOff.Invoke();
}

void ToggleTextColor::Toggle(bool value) {
  if (isTween || !textMesh) return;
  textMesh->color = value ? onColor : offColor;
}
