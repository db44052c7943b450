/*
 * Puts a PoolStore behind a component that the engine can hand out, and logs a warning where the
 * store only reports failure. Awake provides the pool, Start readies what was preloaded, and
 * OnDestroy withdraws it.
 */
#include "platform/pool/object_pool.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

ObjectPool::ObjectPool() : store(*this, "Pooled") {}

void ObjectPool::Awake() { core().Provide(this); }

void ObjectPool::Start() { store.ReadyWaiting(); }

void ObjectPool::OnDestroy() {
  // Withdrawn only while it is still the provided one, so a pool that has since taken its place
  // stays.
  if (core().Find<ObjectPool>() == this) core().Provide<ObjectPool>(nullptr);
}

void ObjectPool::RegisterTemplate(std::string_view name, Builder builder) {
  store.AddTemplate(name, std::move(builder));
}

void ObjectPool::RegisterTemplate(std::string_view name, RootBuilder builder) {
  std::string rootName(name);
  // The lambda outlives this call, so it keeps its own copy of the name instead of the caller's
  // view.
  store.AddTemplate(name, [rootName, fill = std::move(builder)](Scene& scene) -> GameObject& {
    GameObject& root = scene.CreateObject(rootName);
    if (fill) fill(root);
    return root;
  });
}

void ObjectPool::Preload(std::string_view name, int count) {
  if (!store.HasTemplate(name)) {
    Log::Warn("ObjectPool: cannot preload unknown template {}", name);
    return;
  }
  store.Preload(name, count);
}

GameObject* ObjectPool::Spawn(std::string_view name, Vec3 position, Quat rotation, GameObject* parent) {
  PoolStore::Pose pose{position, rotation};
  GameObject* obj = store.Spawn(name, parent, &pose);
  if (!obj) Log::Warn("ObjectPool: no template named {}", name);
  return obj;
}

void ObjectPool::Despawn(GameObject& object) {
  if (!store.Despawn(object)) Log::Warn("ObjectPool: {} was not spawned by this pool", object.name());
}
