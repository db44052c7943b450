// The run scene's pool: templates registered by name, spawned and despawned instead of being created
// and destroyed during play. It is provided to its engine while it lives.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/pool/pool_store.h"

class GameObject;
class Scene;

// Instances wait, inactive, under a child container of the pool's object. Spawning takes a waiting
// instance (or builds one), parents and places it, activates it, then calls OnSpawned on every
// component of its tree; despawning calls OnDespawned on the tree, deactivates it and parks it again.
// A pooled instance still nested in a tree being despawned is despawned with it (it returns to its
// own free list rather than sleeping inside the other object).
class ObjectPool : public Component {
 public:
  // Builds the tree and returns its root (parameterise it through what the function captures).
  using Builder = std::function<GameObject&(Scene&)>;
  // Fills a root the pool has created with the template's name.
  using RootBuilder = std::function<void(GameObject& root)>;

  ObjectPool();

  void Awake() override;
  // Readies what was preloaded while the scene was being built.
  void Start() override;
  void OnDestroy() override;

  void RegisterTemplate(std::string_view name, Builder builder);
  void RegisterTemplate(std::string_view name, RootBuilder builder);
  bool HasTemplate(std::string_view name) const { return store.HasTemplate(name); }

  // Makes sure at least `count` instances of the template exist, woken and started, so later spawns
  // build and allocate nothing (see PoolStore::Preload).
  void Preload(std::string_view name, int count);

  // World position and rotation; null (with a warning) when no template has this name.
  GameObject* Spawn(std::string_view name, Vec3 position = {}, Quat rotation = {}, GameObject* parent = nullptr);
  // Not from this pool: a warning and nothing else. Twice: the second does nothing.
  void Despawn(GameObject& object);

  bool IsSpawned(const GameObject& object) const { return store.IsSpawned(object); }
  bool Owns(const GameObject& object) const { return store.Owns(object); }
  int SpawnedCount(std::string_view name) const { return store.SpawnedCount(name); }
  int InstanceCount(std::string_view name) const { return store.InstanceCount(name); }

  GameObject& container() { return store.container(); }

 private:
  PoolStore store;
};
