#include "track/particle_player_controller.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_pool.h"

void ParticlePlayerController::OnExecute() {
  GameObject* container = vfxContainer.value();
  ObjectPool* pool = engine().objectPool;
  if (!container || !pool) {
    Log::Warn("ParticlePlayerController: no container or pool for {}", particleName.value());
    EndAction(false);
    return;
  }
  pool->Spawn(particleName.value(), container->transform().position(), Quat{}, container);
  EndAction(true);
}
