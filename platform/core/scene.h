// A loaded scene: owns its game objects and runs their per-frame callbacks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/update_list.h"

class Engine;
class EngineCore;

class Scene {
 public:
  Scene(EngineCore& core, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return sceneName; }
  EngineCore& core() const { return *ownerCore; }
  // The composed engine (defined by it, so facilities below it use core()).
  Engine& engine() const;

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

  // While a build is open, components are not woken; closing the outermost build wakes every
  // object built in it, so components find their companions however they were added.
  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  bool isBuilding() const { return buildDepth > 0; }
  // True while the scene is being unloaded (objects are going away wholesale).
  bool isTearingDown() const { return tearingDown; }

  // First active object with this name (any depth).
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objectList; }
  size_t objectCount() const { return objectList.size(); }
  // Goes up whenever an object is created or erased: a cache of what the scene holds is stale once it moved.
  uint64_t objectsVersion() const { return objectChanges; }

  // The active and enabled components of an indexed kind (shapes, terrains, canvases, cameras), kept
  // current as objects come, go, switch on and off: the per-frame readers never walk the objects.
  template <class T>
  IndexedList<T> Enabled() const {
    static_assert(IndexedKindOf<T>() != IndexedKind::NONE, "the type declares SCENE_INDEX");
    return IndexedList<T>(index.Of(IndexedKindOf<T>()));
  }
  // Goes up whenever a component of that kind is added, switches on or off, or goes: a reader keeping
  // something per listed component rebuilds it only then.
  template <class T>
  uint64_t EnabledChanges() const {
    return index.ChangesOf(IndexedKindOf<T>());
  }
  // Expires with the scene: tells a new scene from one that stood at the same address.
  LifeToken lifeToken() const { return life; }

  // Starts the tree's active components that have not started yet, now rather than before the next
  // frame's updates (a pool readying its instances before play).
  void StartTree(GameObject& root);

  // Frame loop.
  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void ProcessDestroys();
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component* c);
  // Every change of a component's enabled state goes through here, so the index follows it.
  void MarkEnabled(Component& c, bool on);
  void ListUpdates(Component& c, bool on);
  void CountUpdates(const Component& c, bool more);
  void QueueStart(Component* c);
  void StartNow(Component& c);
  void QueueWake(GameObject* o);
  void QueueDestroy(GameObject* o);
  void QueueDestroy(Component* c);
  void DestroyTree(GameObject& o);
  void FinishComponent(Component& c);
  void EraseObject(GameObject& o);
  void PurgeDeadCallbacks();

  EngineCore* ownerCore;
  std::string sceneName;
  std::vector<std::unique_ptr<GameObject>> objectList;
  // Only enabled components are listed, so a frame never walks pooled or switched-off ones.
  UpdateList updaters, fixedUpdaters, lateUpdaters;
  uint64_t attachedUpdaters = 0;
  std::vector<Component*> pendingStarts;
  std::vector<GameObject*> pendingWakes;
  std::vector<GameObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;
  std::vector<Component*> destroyingComponents;
  std::vector<GameObject*> destroyingObjects, destroyedRoots;
  SceneIndex index;
  std::shared_ptr<const void> life = std::make_shared<int>(0);
  uint64_t objectChanges = 0;
  uint64_t createdObjects = 0;
  int buildDepth = 0;
  bool deadCallbacks = false;
  bool tearingDown = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objectList) {
    if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& o : objectList) {
    if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
    o->GetComponents<T>(out);
  }
}
