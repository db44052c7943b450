/*
 * Ages the effect by the frame's delta time and retires its object once the lifetime is reached.
 */
#include "track/particle_effect.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/pool/object_pool.h"

void ParticleEffect::Update() {
  age += engine().time().deltaTime();
  // A lifetime of 0 or less ends the effect on its first update.
  if (age < lifetime) return;
  ObjectPool* pool = engine().objectPool();
  if (pool && pool->IsSpawned(gameObject())) {
    pool->Despawn(gameObject());
    return;
  }
  // Not from a pool: it simply stops showing.
  gameObject().SetActive(false);
}
