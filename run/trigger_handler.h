// Raises an event when a collider of a named physics layer enters its trigger.
#pragma once

#include "common/named_layer.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

class TriggerHandler : public Component {
 public:
  NamedLayer layerName;
  Event<> onTrigger;

  void OnTriggerEnter(Collider& other) override;
};
