// Keeps an object at a fixed offset from another each physics step, without being its child (so its
// contacts stay its own: the rider's activator and environment sensor ride along this way).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

class FollowTarget : public Component {
 public:
  Transform* target = nullptr;
  Vec3 offset{};

  void FixedUpdate() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow() {
    if (target) transform().SetPosition(target->position() + offset);
  }
};
