// The small spawn pool of the menus (map icons, upgrade bars): spawns a template under a parent and
// takes back everything it spawned in one call; taken-back instances are reused by later spawns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/pool/pool_store.h"

class GameObject;
class Scene;

// What the pool builds: instances are reused per template name, and each spawned root is named so.
struct SpawnTemplate {
  std::string name;
  std::function<GameObject&(Scene&)> build;
};

class SpawnPool : public Component {
 public:
  SpawnPool();
  explicit SpawnPool(std::string poolName);

  // Scene configuration looks pools up by this name ("MapIcons").
  std::string poolName;

  // The instance keeps the local pose its builder gave it; null when the template cannot build.
  GameObject* Spawn(const SpawnTemplate& tmpl, GameObject* parent);
  void Despawn(GameObject& object);
  // Takes back every instance this pool has out, in the order they were spawned.
  void DespawnAll();

  bool IsSpawned(const GameObject& object) const { return store.IsSpawned(object); }
  int SpawnedCount() const { return store.TotalSpawned(); }
  int InstanceCount(std::string_view templateName) const { return store.InstanceCount(templateName); }

  // The first pool of this name on an object of the scene, or null.
  static SpawnPool* Find(const Scene& scene, std::string_view poolName);

 private:
  PoolStore store;
  std::vector<GameObject*> spawned;
};
