// Turns every assignment of one world variable into a message-bus message, so the interface and the
// shop can follow the variable without holding the store's single listener slot themselves.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/message_bus.h"
#include "worldvars/chained_world_variable_listener.h"

namespace BraceUI {

// The int message is "WORLD_VARIABLE_CHANGED_" + the upper-cased name, with this dispatcher as
// sender and a pointer to a WorldVariableData<int> as data (read it with
// message.data.Get<BraceUI::WorldVariableData<int>>(); valid while the message is delivered).
// Float changes go out under the name as configured, sender FLOAT_SENDER, data WorldVariableData<float>.
class WorldVariableDispatcher : public Component, public ChainedWorldVariableListener {
 public:
  static constexpr std::string_view MESSAGE_PREFIX = "WORLD_VARIABLE_CHANGED_";
  // The sender of float messages: this text.
  static constexpr const char* FLOAT_SENDER = "WORLD_VARIABLE_CHANGED";

  std::string variableName;
  bool isDispatchOnStart = false;

  // The message type for a variable name; every listener builds it this way.
  static std::string MessageTypeFor(std::string_view name);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateValue(int newValue, int oldVal) override;
  void UpdateFloatValue(float newValue, float oldVal) override;

  const std::string& messageType() const { return intMessageType; }

 private:
  Coroutine DispatchOnStart();
  void Publish(int newValue, int oldValue);

  std::string intMessageType;
  // Distance and its kin publish every frame: the channel is found once.
  MessageBus::Topic intTopic;
};

}  // namespace BraceUI
