/*
 * Carries a scene's objects from creation through waking, starting and updating to destruction.
 * Objects queued during a build wake when the outermost build closes, and enabling a component
 * lists it for its update phases and its indexed kind. Destruction is queued and carried out by
 * ProcessDestroys in a fixed order: callbacks run first, then raw pointers are purged from the
 * pending starts, and only then is memory freed. The queues hold plain pointers into what
 * objectList owns, so that order must be kept.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine_core.h"

Scene::Scene(EngineCore& core, std::string name) : ownerCore(&core), sceneName(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  ++objectChanges;
  objectList.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objectList.back();
  // The slot in objectList, which lets EraseObject find the object without a search. It changes
  // when another erase moves the object, while serial stays and is not reused.
  o.sceneIndex = objectList.size() - 1;
  o.serial = ++createdObjects;
  if (parent) o.SetParent(parent, false);
  return o;
}

// Only the outermost close wakes: from depth 2 the count drops to 1 and nothing happens. A call
// with no build open is ignored.
void Scene::EndBuild() {
  if (buildDepth == 0 || --buildDepth > 0) return;
  // Wake in creation order; waking may queue more objects, which are handled too.
  for (size_t i = 0; i < pendingWakes.size(); ++i) {
    GameObject* o = pendingWakes[i];
    if (o->destroyPending || !o->activeInHierarchy()) continue;
    o->ActivateComponents();
  }
  // Flags are cleared after the whole pass, so an object still in the list cannot be queued a
  // second time.
  for (GameObject* o : pendingWakes) o->wakeQueued = false;
  pendingWakes.clear();
}

// Scans in list order, which erasing disturbs, so which of several objects with the same name is
// found may change.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objectList)
    if (!o->destroyPending && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

void Scene::Register(Component* c) {
  // The phases pass attachedUpdaters + 1 as their limit: with 7 attached the limit is 8, and one
  // attached during the phase gets 8, which marks it as too new.
  if (c->callbacks & (CALLBACK_UPDATE | CALLBACK_FIXED_UPDATE | CALLBACK_LATE_UPDATE)) c->attachOrder = ++attachedUpdaters;
  CountUpdates(*c, true);
}

// Counts attached components whether enabled or not; ListUpdates handles the enabled ones.
void Scene::CountUpdates(const Component& c, bool more) {
  if (c.callbacks & CALLBACK_UPDATE) updaters.Counted(more);
  if (c.callbacks & CALLBACK_FIXED_UPDATE) fixedUpdaters.Counted(more);
  if (c.callbacks & CALLBACK_LATE_UPDATE) lateUpdaters.Counted(more);
}

void Scene::ListUpdates(Component& c, bool on) {
  auto follow = [&c, on](UpdateList& list) {
    if (on)
      list.Add(&c);
    else
      list.Remove(&c);
  };
  if (c.callbacks & CALLBACK_UPDATE) follow(updaters);
  if (c.callbacks & CALLBACK_FIXED_UPDATE) follow(fixedUpdaters);
  if (c.callbacks & CALLBACK_LATE_UPDATE) follow(lateUpdaters);
}

void Scene::MarkEnabled(Component& c, bool on) {
  c.enabledState = on;
  ListUpdates(c, on);
  // NONE is 0xFF, far beyond the index's arrays, so it must not be used as a slot.
  if (c.indexKind == IndexedKind::NONE) return;
  if (on)
    index.Add(c.indexKind, &c);
  else
    index.Remove(c.indexKind, &c);
}

void Scene::QueueStart(Component* c) {
  if (c->started || c->startQueued) return;
  c->startQueued = true;
  pendingStarts.push_back(c);
}

void Scene::QueueWake(GameObject* o) {
  // A flag rather than a search: a pooled segment queues dozens of objects in one build.
  if (o->wakeQueued) return;
  o->wakeQueued = true;
  pendingWakes.push_back(o);
}

void Scene::StartNow(Component& c) {
  // Set before Start runs, so a Start that leads back to StartTree or QueueStart does not start
  // the component again.
  c.started = true;
  c.startQueued = false;
  c.Start();
}

void Scene::StartTree(GameObject& root) {
  const auto& comps = root.components();
  // Goes by index and rereads the size, because a Start may attach components and move the list's
  // storage.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    // Still listed in pendingStarts; the pass there skips it as started.
    if (!c->destroyed && !c->started && c->isActiveAndEnabled()) StartNow(*c);
  }
  const auto& children = root.transform().children();
  for (size_t i = 0; i < children.size(); ++i) StartTree(children[i]->gameObject());
}

void Scene::RunPendingStarts() {
  if (pendingStarts.empty()) return;
  // Starts may enable more components; those start in this pass as well.
  for (size_t i = 0; i < pendingStarts.size(); ++i) {
    Component* c = pendingStarts[i];
    if (c->destroyed || c->started) continue;
    if (!c->isActiveAndEnabled()) {
      c->startQueued = false;  // queued again when next enabled
      continue;
    }
    StartNow(*c);
  }
  pendingStarts.clear();
}

// Components attached while a phase runs wait for the next frame.
void Scene::FixedUpdate() {
  fixedUpdaters.Run(attachedUpdaters + 1, [](Component& c) { c.FixedUpdate(); });
}
void Scene::Update() {
  updaters.Run(attachedUpdaters + 1, [](Component& c) { c.Update(); });
}
void Scene::LateUpdate() {
  lateUpdaters.Run(attachedUpdaters + 1, [](Component& c) { c.LateUpdate(); });
}

void Scene::QueueDestroy(GameObject* o) {
  o->destroyPending = true;
  destroyQueue.push_back(o);
}

void Scene::QueueDestroy(Component* c) {
  // A repeat must be dropped: ProcessDestroys frees each queued component in turn and would read
  // the second entry after its memory was gone.
  if (std::find(componentDestroyQueue.begin(), componentDestroyQueue.end(), c) != componentDestroyQueue.end()) return;
  componentDestroyQueue.push_back(c);
}

void Scene::FinishComponent(Component& c) {
  // A component can be reached twice, through its own queue entry and its object's tree, but its
  // callbacks must run once.
  if (c.destroyed) return;
  if (c.enabledState) {
    MarkEnabled(c, false);
    c.OnDisable();
  }
  if (c.awoken) c.OnDestroy();
  c.destroyed = true;
  // MarkEnabled has not touched the count for a component that was already disabled, yet readers
  // must still drop what they kept for it.
  if (c.indexKind != IndexedKind::NONE) index.Touch(c.indexKind);
  if (c.HandlesTriggerStay()) --c.owner->stayHandlers;
  CountUpdates(c, false);
  deadCallbacks = true;
  ownerCore->OnComponentDestroyed(c);
}

// Runs the callbacks of a whole tree, parents before children, and frees nothing.
void Scene::DestroyTree(GameObject& o) {
  o.destroyPending = true;
  for (auto& c : o.componentList) FinishComponent(*c);
  // Children may be re-parented by handlers; walk a copy.
  std::vector<Transform*> children = o.transform().children();
  for (Transform* child : children) DestroyTree(child->gameObject());
}

void Scene::EraseObject(GameObject& o) {
  // A copy, since each child detaches itself from this list as it is erased.
  std::vector<Transform*> children = o.transform().children();
  for (Transform* child : children) EraseObject(child->gameObject());
  o.transform().DetachFromParent();
  ++objectChanges;
  size_t index = o.sceneIndex;
  if (index < objectList.size() && objectList[index].get() == &o) {
    // The last object fills the gap: erasing slot 2 of 5 moves slot 4 into 2 and updates its
    // sceneIndex.
    if (index != objectList.size() - 1) {
      std::swap(objectList[index], objectList.back());
      objectList[index]->sceneIndex = index;
    }
    objectList.pop_back();
  }
}

// Must run before the components are freed, because it reads their destroyed flag.
void Scene::PurgeDeadCallbacks() {
  if (!deadCallbacks) return;
  // Destroyed components left the update lists when they were disabled.
  std::erase_if(pendingStarts, [](Component* c) { return c->destroyed; });
  deadCallbacks = false;
}

void Scene::ProcessDestroys() {
  // Handlers may queue more destroys; keep going until the queues settle.
  // The working lists are kept and swapped with the queues, so that a destroy in play allocates nothing.
  std::vector<Component*>& comps = destroyingComponents;
  std::vector<GameObject*>& objs = destroyingObjects;
  std::vector<GameObject*>& roots = destroyedRoots;
  // At most 16 rounds a call, so handlers that keep queueing destroys cannot hang the frame; the
  // rest waits for the next call.
  for (int round = 0; round < 16 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++round) {
    comps.clear();
    // Handlers now append to the emptied queue, not to the list being walked.
    comps.swap(componentDestroyQueue);
    for (Component* c : comps) FinishComponent(*c);
    PurgeDeadCallbacks();
    for (Component* c : comps) {
      GameObject& o = c->gameObject();
      std::erase_if(o.componentList, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    objs.clear();
    objs.swap(destroyQueue);
    for (GameObject* o : objs) DestroyTree(*o);
    PurgeDeadCallbacks();
    // Only the topmost destroyed objects are erased directly; their children go with them.
    roots.clear();
    for (GameObject* o : objs) {
      bool underDestroyed = false;
      // If a parent and its child are both queued, only the parent becomes a root; erasing the
      // child again would touch freed memory.
      for (GameObject* p = o->parent(); p && !underDestroyed; p = p->parent()) underDestroyed = p->destroyPending;
      if (!underDestroyed && std::find(roots.begin(), roots.end(), o) == roots.end()) roots.push_back(o);
    }
    for (GameObject* o : roots) EraseObject(*o);
  }
}

void Scene::DestroyAll() {
  if (tearingDown) return;
  tearingDown = true;
  for (size_t i = 0; i < objectList.size(); ++i)
    if (!objectList[i]->parent()) DestroyTree(*objectList[i]);
  // Catches objects the first pass missed because handlers created or re-parented them; components
  // already finished are skipped.
  for (size_t i = 0; i < objectList.size(); ++i) DestroyTree(*objectList[i]);
  PurgeDeadCallbacks();
  updaters.Clear();
  fixedUpdaters.Clear();
  lateUpdaters.Clear();
  pendingStarts.clear();
  destroyQueue.clear();
  componentDestroyQueue.clear();
  pendingWakes.clear();
  index.Clear();
  // Last, once the lists of raw pointers into these objects are empty.
  objectList.clear();
  tearingDown = false;
}
