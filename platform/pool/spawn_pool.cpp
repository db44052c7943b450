#include "platform/pool/spawn_pool.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

SpawnPool::SpawnPool() : SpawnPool(std::string()) {}

SpawnPool::SpawnPool(std::string poolName) : poolName(std::move(poolName)), store(*this, "Spawned") {}

GameObject* SpawnPool::Spawn(const SpawnTemplate& tmpl, GameObject* parent) {
  if (tmpl.name.empty() || !tmpl.build) {
    Log::Warn("SpawnPool {}: template without a name or builder", poolName);
    return nullptr;
  }
  if (!store.HasTemplate(tmpl.name)) store.AddTemplate(tmpl.name, tmpl.build);
  GameObject* obj = store.Spawn(tmpl.name, parent);
  if (!obj) return nullptr;
  spawned.push_back(obj);
  return obj;
}

void SpawnPool::Despawn(GameObject& object) {
  if (!store.IsSpawned(object)) return;
  store.Despawn(object);
  std::erase(spawned, &object);
}

void SpawnPool::DespawnAll() {
  // Handlers may spawn or despawn while this runs; take the list first.
  std::vector<GameObject*> out;
  out.swap(spawned);
  for (GameObject* obj : out) {
    // Checked by address first: an instance destroyed from outside is simply skipped.
    if (store.IsSpawnedAt(obj)) store.Despawn(*obj);
  }
  out.clear();
  if (spawned.empty()) spawned.swap(out);  // keep the capacity for the next round
}

SpawnPool* SpawnPool::Find(const Scene& scene, std::string_view name) {
  for (const auto& obj : scene.objects()) {
    if (obj->isDestroyed()) continue;
    for (const auto& c : obj->components()) {
      auto* pool = dynamic_cast<SpawnPool*>(c.get());
      if (pool && !pool->isDestroyed() && pool->poolName == name) return pool;
    }
  }
  return nullptr;
}
