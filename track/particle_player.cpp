/*
 * Play requests end in Spawn, which asks Container for the object to place the effect under and
 * takes the effect from the pool. Delayed requests wait in a coroutine first, so their container
 * is looked up when the wait ends, not when the request is made.
 */
#include "track/particle_player.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/pool/object_pool.h"

// Returns null when no container is set and the player has no parent; Spawn then uses the player's
// own position. A life token is taken whenever the pointer changes, so a container destroyed later
// is noticed and replaced by the parent.
GameObject* ParticlePlayer::Container() {
  if (vfxContainer && vfxContainer != watched) {
    watched = vfxContainer;
    containerLife = vfxContainer->lifeToken();
  }
  // The token is tested first: once it has expired, the pointer must not be followed to ask
  // isDestroyed.
  if (vfxContainer && (containerLife.expired() || vfxContainer->isDestroyed())) {
    vfxContainer = nullptr;
    containerFromParent = false;
  }
  if (vfxContainer) return vfxContainer;
  vfxContainer = gameObject().parent();
  if (!vfxContainer) return nullptr;
  containerFromParent = true;
  watched = vfxContainer;
  containerLife = vfxContainer->lifeToken();
  return vfxContainer;
}

void ParticlePlayer::Spawn(std::string_view particleName, Quat rotation) {
  ObjectPool* pool = engine().objectPool();
  if (!pool) return;
  GameObject* container = Container();
  Vec3 at = container ? container->transform().position() : transform().position();
  pool->Spawn(particleName, at, rotation, container);
}

void ParticlePlayer::PlayParticle(std::string_view particleName) { Spawn(particleName, Quat{}); }

void ParticlePlayer::PlayParticle(std::string_view particleName, float delay) {
  if (delay <= 0) {
    // Without a delay this overload still applies rot, unlike the one that takes only a name.
    Spawn(particleName, Quat::Euler(rot));
    return;
  }
  if (!gameObject().activeInHierarchy()) {
    Log::Warn("ParticlePlayer: {} is inactive, {} not played", gameObject().name(), particleName);
    return;
  }
  // The name is copied because the text behind the view may be gone when the coroutine resumes.
  StartCoroutine(PlayLater(std::string(particleName), delay));
}

Coroutine ParticlePlayer::PlayLater(std::string particleName, float delay) {
  co_await Wait(delay);
  Spawn(particleName, Quat::Euler(rot));
}

void ParticlePlayer::OnDespawned() {
  // A container taken from the parent belongs to this spawn only.
  if (!containerFromParent) return;
  vfxContainer = nullptr;
  containerFromParent = false;
}
