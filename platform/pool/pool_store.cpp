/*
 * Keeps built instances for reuse and moves them between a template's free list and the scene.
 * Spawn takes or builds one, restores its pose, activates it and notifies its tree; Despawn
 * notifies, deactivates and parks it. Records are keyed by the root's address, and their life
 * token is tested before a stored address is followed, because objects can be destroyed from
 * outside.
 */
#include "platform/pool/pool_store.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

PoolStore::PoolStore(Component& owner, std::string containerName)
    : owner(owner), containerName(std::move(containerName)) {}

void PoolStore::AddTemplate(std::string_view name, Builder builder) {
  auto it = templates.find(name);
  if (it != templates.end()) {
    // The Template itself stays in place, since instance records point to it.
    it->second->builder = std::move(builder);
    return;
  }
  auto t = std::make_unique<Template>();
  t->name = std::string(name);
  t->builder = std::move(builder);
  templates.emplace(t->name, std::move(t));
}

PoolStore::Template* PoolStore::FindTemplate(std::string_view name) const {
  auto it = templates.find(name);
  return it == templates.end() ? nullptr : it->second.get();
}

void PoolStore::Preload(std::string_view name, int count) {
  Template* t = FindTemplate(name);
  if (!t) return;
  // Instances in use count too: with 2 out and 1 waiting, a count of 5 builds 2 more.
  for (int have = InstanceCount(name); have < count; ++have) {
    GameObject* obj = Build(*t);
    if (!obj) return;
    t->free.push_back(obj);
  }
  if (!owner.gameObject().scene().isBuilding()) ReadyFree(*t);
}

void PoolStore::ReadyWaiting() {
  for (auto& [name, t] : templates) ReadyFree(*t);
}

void PoolStore::ReadyFree(Template& t) {
  Physics::BuildHold hold(owner.core().Get<Physics>());
  // By index: a component waking may spawn from this pool.
  for (size_t i = 0; i < t.free.size(); ++i) {
    GameObject* obj = t.free[i];
    Instance* record = FindLive(obj);
    if (record && !record->ready && !obj->isDestroyed()) Ready(*obj, *record);
  }
}

void PoolStore::Ready(GameObject& root, Instance& record) {
  // Set before anything wakes, so a nested ReadyFree started by a waking component passes this
  // instance over.
  record.ready = true;
  // Out of the inactive container for a moment; no physics step runs before it is parked again.
  root.SetParent(nullptr, false);
  root.SetActive(true);
  root.scene().StartTree(root);
  root.SetActive(false);
  root.SetParent(&container(), false);
}

GameObject& PoolStore::container() {
  // Made on first use, and again if the holder was destroyed in the meantime.
  if (holder && !holderLife.expired() && !holder->isDestroyed()) return *holder;
  holder = &owner.gameObject().scene().CreateObject(containerName, &owner.gameObject());
  holder->SetActive(false);
  holderLife = holder->lifeToken();
  return *holder;
}

GameObject* PoolStore::Build(Template& t) {
  if (!t.builder) return nullptr;
  Scene& scene = owner.gameObject().scene();
  GameObject& parking = container();
  scene.BeginBuild();
  GameObject& root = t.builder(scene);
  // The game finds templates by object name, so the root always carries it.
  root.SetName(t.name);
  // Deactivated and parked before the build closes, so the components wait for their first
  // activation.
  root.SetActive(false);
  root.SetParent(&parking, false);
  scene.EndBuild();

  Instance record;
  record.owner = &t;
  record.life = root.lifeToken();
  record.localPosition = root.transform().localPosition();
  record.localRotation = root.transform().localRotation();
  record.localScale = root.transform().localScale();
  // Assigned rather than inserted: a new object may get the address of a destroyed one, whose
  // stale record has to give way.
  instances[&root] = record;
  ++t.instances;
  // Every instance may sit in the free list at once; reserving now keeps despawns allocation-free.
  t.free.reserve(static_cast<size_t>(t.instances));
  return &root;
}

PoolStore::Instance* PoolStore::FindLive(const GameObject* address) {
  auto it = instances.find(address);
  if (it == instances.end() || it->second.life.expired()) return nullptr;
  return &it->second;
}

const PoolStore::Instance* PoolStore::FindLive(const GameObject* address) const {
  auto it = instances.find(address);
  if (it == instances.end() || it->second.life.expired()) return nullptr;
  return &it->second;
}

void PoolStore::Forget(const GameObject& object) { instances.erase(&object); }

GameObject* PoolStore::TakeFree(Template& t) {
  while (!t.free.empty()) {
    // The most recently parked instance goes out first.
    GameObject* obj = t.free.back();
    t.free.pop_back();
    // Checked by address before touching it: an instance destroyed from outside has expired.
    auto it = instances.find(obj);
    if (it == instances.end()) continue;
    if (it->second.life.expired()) {
      instances.erase(it);
      --t.instances;
      continue;
    }
    if (obj->isDestroyed()) continue;
    return obj;
  }
  return nullptr;
}

GameObject* PoolStore::Spawn(std::string_view name, GameObject* parent, const Pose* worldPose) {
  Template* t = FindTemplate(name);
  if (!t) return nullptr;
  GameObject* obj = TakeFree(*t);
  if (!obj) obj = Build(*t);
  if (!obj) return nullptr;
  Instance* record = FindLive(obj);
  if (!record) return nullptr;
  // Both flags are set before activation, so code woken by it already sees the instance as
  // spawned.
  record->spawned = true;
  record->ready = true;

  Transform& tr = obj->transform();
  obj->SetParent(parent, false);
  // The last use may have moved or scaled the root, so its built pose is restored. A world pose
  // then replaces position and rotation, while the scale stays as built.
  tr.SetLocalPosition(record->localPosition);
  tr.SetLocalRotation(record->localRotation);
  tr.SetLocalScale(record->localScale);
  if (worldPose) {
    tr.SetPosition(worldPose->position);
    tr.SetRotation(worldPose->rotation);
  }
  // Activation comes before the notification, so a first-time instance wakes before its OnSpawned.
  obj->SetActive(true);
  NotifySpawned(*obj);
  return obj;
}

bool PoolStore::Despawn(GameObject& object) {
  Instance* record = FindLive(&object);
  if (!record) return false;
  if (!record->spawned) return true;
  // Cleared before the handlers run, so a handler that despawns the same object again returns
  // early instead of parking it twice.
  record->spawned = false;
  // Kept aside because Forget erases the record it is read from.
  Template* t = record->owner;
  NotifyDespawned(object);
  // A handler may have destroyed the object; it is then dropped from the books instead of being
  // parked.
  if (object.isDestroyed()) {
    Forget(object);
    --t->instances;
    return true;
  }
  object.SetActive(false);
  object.SetParent(&container(), false);
  t->free.push_back(&object);
  return true;
}

void PoolStore::NotifySpawned(GameObject& object) {
  const auto& comps = object.components();
  // Indexed, with the size read anew, because a handler may add components and move the storage.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->isDestroyed()) c->OnSpawned();
  }
  const auto& children = object.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    // A nested instance spawned by a handler was told by its own spawn.
    if (Owns(child)) continue;
    NotifySpawned(child);
  }
}

void PoolStore::NotifyDespawned(GameObject& object) {
  const auto& comps = object.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->isDestroyed()) c->OnDespawned();
  }
  const auto& children = object.transform().children();
  for (size_t i = 0; i < children.size();) {
    Transform* current = children[i];
    GameObject& child = current->gameObject();
    // A nested instance still inside goes back to its free list instead of sleeping in this tree.
    if (IsSpawned(child))
      Despawn(child);
    else if (!Owns(child))
      NotifyDespawned(child);
    // Advances only if the child kept its slot. With children A, B, C and B despawned at index 1,
    // C slides into index 1 and is handled next.
    if (i < children.size() && children[i] == current) ++i;
  }
}

bool PoolStore::Owns(const GameObject& object) const { return FindLive(&object) != nullptr; }

bool PoolStore::IsSpawnedAt(const GameObject* address) const {
  const Instance* record = FindLive(address);
  return record && record->spawned;
}

int PoolStore::SpawnedCount(std::string_view name) const {
  int n = 0;
  // Records of destroyed instances can linger in the map, so expired ones are left out of the
  // count.
  for (const auto& [obj, record] : instances)
    if (record.spawned && !record.life.expired() && record.owner->name == name) ++n;
  return n;
}

int PoolStore::InstanceCount(std::string_view name) const {
  int n = 0;
  for (const auto& [obj, record] : instances)
    if (!record.life.expired() && record.owner->name == name) ++n;
  return n;
}

int PoolStore::TotalSpawned() const {
  int n = 0;
  for (const auto& [obj, record] : instances)
    if (record.spawned && !record.life.expired()) ++n;
  return n;
}
