// Which physics layers meet which: a 32x32 matrix (all pairs by default), read by Box2D when two
// fixtures' bounds begin to overlap. Box2D's own 16 category bits are too few for 32 layers.
#pragma once

#include <array>
#include <cstdint>

#include <box2d/box2d.h>

#include "platform/physics/physics_layers.h"

class LayerCollisionFilter : public b2ContactFilter {
 public:
  LayerCollisionFilter() { rows.fill(PhysicsLayers::ALL); }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  bool LayersCollide(int a, int b) const;
  void Set(int a, int b, bool collide);
  // Layer of the collider that owns a fixture; out-of-range layers count as the default layer.
  static int LayerOf(const b2Fixture& fixture);

 private:
  std::array<uint32_t, PhysicsLayers::COUNT> rows;
};
