/*
 * Joins a world variable's listener chain in Awake, publishes each change on the message bus and
 * then forwards it to the next listener. Int changes use a topic resolved once; float changes are
 * published by name. An optional coroutine sends the current value once the store is ready.
 */
#include "worldvars/world_variable_dispatcher.h"

#include <cctype>

#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "worldvars/world_variable_data.h"

namespace BraceUI {

std::string WorldVariableDispatcher::MessageTypeFor(std::string_view name) {
  std::string type(MESSAGE_PREFIX);
  type.reserve(MESSAGE_PREFIX.size() + name.size());
  // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
  // The name "coins" gives "WORLD_VARIABLE_CHANGED_COINS".
  for (char c : name) type.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return type;
}

void WorldVariableDispatcher::Awake() {
  intMessageType = MessageTypeFor(variableName);
  intTopic = engine().messageBus().TopicFor(intMessageType);
  // Attached last, because changes arriving from here on are published through intTopic.
  AttachTo(engine().worldVariables().Find(variableName));
}

void WorldVariableDispatcher::Start() {
  if (isDispatchOnStart) StartCoroutine(DispatchOnStart());
}

void WorldVariableDispatcher::OnDestroy() { Detach(); }

Coroutine WorldVariableDispatcher::DispatchOnStart() {
  WorldVariableStore& store = engine().worldVariables();
  while (store.IsInitialising()) co_await NextFrame();
  WorldVariable* variable = attachedVariable();
  // A variable that was absent in Awake may exist once the store has initialised.
  if (!variable) variable = store.Find(variableName);
  if (!variable) co_return;
  // Nothing was assigned, so the old and new values are the same.
  Publish(variable->Value(), variable->Value());
}

void WorldVariableDispatcher::UpdateValue(int newValue, int oldVal) {
  Publish(newValue, oldVal);
  ForwardValue(newValue, oldVal);
}

void WorldVariableDispatcher::UpdateFloatValue(float newValue, float oldVal) {
  WorldVariableData<float> data{newValue, oldVal};
  engine().messageBus().Publish(variableName, FLOAT_SENDER, MessageData::Pointer(&data));
  ForwardFloatValue(newValue, oldVal);
}

void WorldVariableDispatcher::Publish(int newValue, int oldValue) {
  WorldVariableData<int> data{newValue, oldValue};
  engine().messageBus().Publish(intTopic, this, MessageData::Pointer(&data));
}

}  // namespace BraceUI
