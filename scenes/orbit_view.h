// Shows a body of the sky rig (sun or moon) on screen: its place on the far-away orbit, scaled down,
// relative to its parent (a camera anchor).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

class OrbitView : public Component {
 public:
  Transform* body = nullptr;
  Transform* centre = nullptr;
  float scale = 0.3f;
  float depth = 0;

  void LateUpdate() override {
    if (!body || !centre) return;
    Vec3 d = body->position() - centre->position();
    transform().SetLocalPosition({d.x * scale, d.y * scale, depth});
  }
};
