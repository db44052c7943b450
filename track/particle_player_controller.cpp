/*
 * Spawns the named effect unrotated at the container's position and ends the action at once,
 * without waiting for the effect to run its course.
 */
#include "track/particle_player_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/pool/object_pool.h"

void ParticlePlayerController::OnExecute() {
  GameObject* container = vfxContainer.value();
  ObjectPool* pool = engine().objectPool();
  if (!container || !pool) {
    Log::Warn("ParticlePlayerController: no container or pool for {}", particleName.value());
    EndAction(false);
    // Without this return the spawn below would go through a null container or pool, and the
    // action would end twice.
    return;
  }
  pool->Spawn(particleName.value(), container->transform().position(), Quat{}, container);
  EndAction(true);
}
