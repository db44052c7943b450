/*
 * Keeps a text element reading prefix + value + suffix for one named integer variable. Start draws
 * the stored value once; from then on, each bus message received while enabled brings the old and
 * new values itself, so the store is not read again. Drawing goes through UpdateText, which
 * remembers what it last wrote.
 */
#include "worldvars/world_variable_listener_int.h"

#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_text.h"
#include "worldvars/affixed_int_text.h"
#include "worldvars/world_variable_data.h"
#include "worldvars/world_variable_dispatcher.h"

namespace BraceUI {

void WorldVariableListenerInt::Awake() {
  if (!textMesh) textMesh = GetComponent<UiText>();
}

void WorldVariableListenerInt::OnEnable() {
  // Kept in a member so that StopListening names the same type, even if variableName changes in
  // between.
  messageType = WorldVariableDispatcher::MessageTypeFor(variableName);
  engine().messageBus().Listen(messageType, this, &WorldVariableListenerInt::OnVariableChanged);
  listening = true;
}

void WorldVariableListenerInt::Start() {
  if (WorldVariable* variable = engine().worldVariables().Find(variableName)) UpdateText(variable->Value());
}

void WorldVariableListenerInt::OnDisable() { StopListening(); }

void WorldVariableListenerInt::OnDestroy() { StopListening(); }

void WorldVariableListenerInt::StopListening() {
  // OnDisable and OnDestroy both end here; the flag makes the second call do nothing.
  if (!listening) return;
  listening = false;
  engine().messageBus().StopListening(messageType, this, &WorldVariableListenerInt::OnVariableChanged);
}

bool WorldVariableListenerInt::IsShown(int value) const {
  // Comparing the live text with buffer means a text changed elsewhere is rewritten even when the
  // value is the same.
  return textMesh && shownOn == textMesh && shownValue == value && textMesh->text() == buffer &&
         shownPrefix == prefix && shownSuffix == suffix;
}

void WorldVariableListenerInt::UpdateText(int value) {
  if (IsShown(value)) return;
  AffixedIntText::Write(textMesh, buffer, prefix, value, suffix);
  shownOn = textMesh;
  shownValue = value;
  shownPrefix.assign(prefix);
  shownSuffix.assign(suffix);
}

void WorldVariableListenerInt::OnVariableChanged(const Message& message) {
  const auto* data = message.data.Get<WorldVariableData<int>>();
  if (!data) return;
  onUpdated.Invoke(data->oldValue, data->newValue);
  if (!isTween) UpdateText(data->newValue);
}

}  // namespace BraceUI
