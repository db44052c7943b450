// Raises events when its object starts or stops touching a collider of a named physics layer.
#pragma once

#include "common/named_layer.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

class CollisionHandler : public Component {
 public:
  NamedLayer layerName;
  Event<> onCollision;
  Event<> onCollisionExit;

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  bool IsOnLayer(const Collision& collision);
};
