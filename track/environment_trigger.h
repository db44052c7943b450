// A volume in a segment that reports its environment event when the rider's environment sensor
// (layer 10) enters it; every entry counts, so a reused segment reports again.
#pragma once

#include "common/environment_event.h"
#include "platform/core/component.h"

class EnvironmentTrigger : public Component {
 public:
  static constexpr int ENVIRONMENT_LAYER = 10;

  EnvironmentEvent eventType = EnvironmentEvent::RockJump;

  void OnTriggerEnter(Collider& other) override;
  // Sends "env" with eventType, this trigger as sender.
  void DispatchTrigger();
};
