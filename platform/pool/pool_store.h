// The instance bookkeeping shared by both pools: templates by name, free lists, spawned flags and the
// inactive container that holds instances while they wait to be reused.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/life_token.h"
#include "platform/core/math.h"

class Component;
class GameObject;
class Scene;

class PoolStore {
 public:
  // Builds one instance's tree in the scene and returns its root. It runs inside an open build, so the
  // components wake together, when the instance is first spawned.
  using Builder = std::function<GameObject&(Scene&)>;

  PoolStore(Component& owner, std::string containerName);
  PoolStore(const PoolStore&) = delete;
  PoolStore& operator=(const PoolStore&) = delete;

  // Replaces the builder of an existing name for instances built from now on.
  void AddTemplate(std::string_view name, Builder builder);
  bool HasTemplate(std::string_view name) const { return FindTemplate(name) != nullptr; }

  // Builds instances until `count` of this template exist, and readies them: each is activated once
  // away from the container and started, so its components wake, start and build what they need
  // (colliders, listener lists) now instead of in the frame that first spawns it. While the scene is
  // being built the readying waits for `ReadyWaiting`.
  void Preload(std::string_view name, int count);
  // Readies every preloaded instance still waiting.
  void ReadyWaiting();

  struct Pose {
    Vec3 position;
    Quat rotation;
  };

  // Takes a free instance (building one when none is free), places it under `parent` with the local
  // pose its builder gave it (or at the world pose given), activates it and calls OnSpawned on every
  // component of its tree. Null for an unknown name.
  GameObject* Spawn(std::string_view name, GameObject* parent, const Pose* worldPose = nullptr);
  // False when the object is not an instance of this store; a second despawn is a quiet no-op.
  bool Despawn(GameObject& object);

  bool Owns(const GameObject& object) const;
  bool IsSpawned(const GameObject& object) const { return IsSpawnedAt(&object); }
  // Safe with the address of an object that may have been destroyed since.
  bool IsSpawnedAt(const GameObject* address) const;
  int SpawnedCount(std::string_view name) const;
  int InstanceCount(std::string_view name) const;
  int TotalSpawned() const;

  GameObject& container();

 private:
  struct Template {
    std::string name;
    Builder builder;
    std::vector<GameObject*> free;
    int instances = 0;  // built and not known to be destroyed; sizes the free list
  };
  struct Instance {
    Template* owner = nullptr;
    LifeToken life;
    bool spawned = false;
    bool ready = false;  // has been active once (readied or spawned)
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
  };

  Template* FindTemplate(std::string_view name) const;
  GameObject* Build(Template& t);
  GameObject* TakeFree(Template& t);
  void ReadyFree(Template& t);
  void Ready(GameObject& root, Instance& record);
  Instance* FindLive(const GameObject* address);
  const Instance* FindLive(const GameObject* address) const;
  void Forget(const GameObject& object);
  void NotifySpawned(GameObject& object);
  void NotifyDespawned(GameObject& object);

  Component& owner;
  std::string containerName;
  GameObject* holder = nullptr;
  LifeToken holderLife;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
  std::unordered_map<const GameObject*, Instance> instances;
};
