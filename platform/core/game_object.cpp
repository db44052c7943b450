/*
 * Carries an object's active state down the transform tree and turns changes of it into component
 * callbacks. SetActive and a parent change both end in RefreshHierarchyActive, which combines the
 * object's own flag with its parent's state and recurses into the children. A component gets Awake
 * once, then OnEnable, and is then queued for Start. While the scene is building, waking is handed
 * to the scene's queue instead.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine_core.h"
#include "platform/core/scene.h"

GameObject::GameObject(Scene& scene, std::string name)
    : ownerScene(&scene), objectName(std::move(name)), ownTransform(*this) {}

GameObject::~GameObject() = default;

EngineCore& GameObject::core() const { return ownerScene->core(); }

GameObject* GameObject::parent() const {
  Transform* p = ownTransform.parent();
  return p ? &p->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  ownTransform.SetParent(newParent ? &newParent->transform() : nullptr, worldPositionStays);
}

void GameObject::OnParentChanged() { RefreshHierarchyActive(); }

void GameObject::SetActive(bool value) {
  if (selfActive == value) return;
  selfActive = value;
  RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
  GameObject* p = parent();
  bool now = selfActive && (!p || p->hierarchyActive);
  // An unchanged state ends the walk, because children depend on nothing else here. A child
  // switched off by its own flag stays off when its parent turns on, and its subtree is not
  // visited.
  if (now == hierarchyActive) return;
  hierarchyActive = now;
  if (now)
    ActivateComponents();
  else
    DeactivateComponents();
  // Copy: callbacks may re-parent children.
  for (size_t i = 0; i < ownTransform.children().size(); ++i)
    ownTransform.children()[i]->gameObject().RefreshHierarchyActive();
}

void GameObject::ActivateComponents() {
  if (ownerScene->isBuilding()) {
    ownerScene->QueueWake(this);
    return;
  }
  // Goes by index because Awake and OnEnable may attach components, and the growing vector would
  // invalidate iterators.
  for (size_t i = 0; i < componentList.size(); ++i) {
    Component* c = componentList[i].get();
    if (c->destroyed || !hierarchyActive) continue;
    if (!c->awoken) {
      // Set before the call, so an activation triggered from inside Awake cannot run it a second
      // time.
      c->awoken = true;
      c->Awake();
    }
    // Tested again because Awake may have disabled or destroyed the component, or deactivated the
    // object.
    if (c->enabledFlag && !c->enabledState && hierarchyActive && !c->destroyed) {
      ownerScene->MarkEnabled(*c, true);
      c->OnEnable();
      ownerScene->QueueStart(c);
    }
  }
}

void GameObject::DeactivateComponents() {
  for (size_t i = 0; i < componentList.size(); ++i) {
    Component* c = componentList[i].get();
    if (!c->enabledState) continue;
    ownerScene->MarkEnabled(*c, false);
    c->OnDisable();
  }
  // Waiting sequences end with their object's activity.
  for (const auto& c : componentList) core().coroutines().StopAll(c.get());
}

Component* GameObject::Attach(std::unique_ptr<Component> c, uint8_t callbacks, IndexedKind kind) {
  Component* raw = c.get();
  raw->owner = this;
  raw->callbacks = callbacks;
  raw->indexKind = kind;
  componentList.push_back(std::move(c));
  ++attachedCount;
  if (raw->HandlesTriggerStay()) ++stayHandlers;
  ownerScene->Register(raw);
  // On an inactive object the component stays registered but un-awoken until ActivateComponents
  // first reaches it.
  if (!hierarchyActive) return raw;
  if (ownerScene->isBuilding()) {
    ownerScene->QueueWake(this);
    return raw;
  }
  raw->awoken = true;
  raw->Awake();
  if (raw->enabledFlag && !raw->destroyed && hierarchyActive && !raw->enabledState) {
    ownerScene->MarkEnabled(*raw, true);
    raw->OnEnable();
    ownerScene->QueueStart(raw);
  }
  return raw;
}

void GameObject::Destroy() {
  if (destroyPending) return;
  ownerScene->QueueDestroy(this);
}
