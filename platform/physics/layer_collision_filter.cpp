/*
 * Answers whether two fixtures may meet by finding each one's layer through its collider and
 * testing one bit in the layer matrix.
 */
#include "platform/physics/layer_collision_filter.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixture_builder.h"

namespace {

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::COUNT; }

}  // namespace

int LayerCollisionFilter::LayerOf(const b2Fixture& fixture) {
  const Collider* collider = FixtureBuilder::OwnerOf(fixture);
  // A fixture without a collider is treated as being on the default layer.
  if (!collider) return PhysicsLayers::DEFAULT;
  int layer = collider->gameObject().layer();
  return InRange(layer) ? layer : PhysicsLayers::DEFAULT;
}

bool LayerCollisionFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) { return LayersCollide(LayerOf(*a), LayerOf(*b)); }

bool LayerCollisionFilter::LayersCollide(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return false;
  return (rows[static_cast<size_t>(a)] & PhysicsLayers::Mask(b)) != 0;
}

void LayerCollisionFilter::Set(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) return;
  auto update = [collide](uint32_t& row, int layer) {
    if (collide)
      row |= PhysicsLayers::Mask(layer);
    else
      row &= ~PhysicsLayers::Mask(layer);
  };
  // Both rows change because LayersCollide reads only the first layer's: Set(3, 5, false) removes
  // 5 from row 3 and 3 from row 5.
  update(rows[static_cast<size_t>(a)], b);
  update(rows[static_cast<size_t>(b)], a);
}
