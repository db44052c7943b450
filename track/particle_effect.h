// A pooled visual effect (sparkle, burst, dust): shows for a set time, then goes back to the pool by
// itself. The frontend draws it through the ShapeRenderer on the same object, fading with progress().
#pragma once

#include "platform/core/component.h"

class ParticleEffect : public Component {
 public:
  // Seconds the effect shows.
  float lifetime = 0.6f;
  float age = 0;

  // 0 when spawned, 1 when it is about to go.
  float progress() const { return lifetime > 0 ? age / lifetime : 1; }

  void OnSpawned() override { age = 0; }
  void Update() override;
};
