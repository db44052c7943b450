// A scene object: name, layer, tag, active state, a transform and the components it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/life_token.h"
#include "platform/core/transform.h"

class Scene;
class Engine;
class EngineCore;

enum ComponentCallbacks : uint8_t {
  CALLBACK_UPDATE = 1,
  CALLBACK_FIXED_UPDATE = 2,
  CALLBACK_LATE_UPDATE = 4,
  CALLBACK_TRIGGER_STAY = 8,
  CALLBACK_CONTACT = 16,  // any of the enter and exit handlers
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return objectName; }
  void SetName(std::string value) { objectName = std::move(value); }
  int layer() const { return layerIndex; }
  void SetLayer(int value) {
    if (value == layerIndex) return;
    layerIndex = value;
    ownTransform.TellLayerChanged();
  }
  const std::string& tag() const { return objectTag; }
  void SetTag(std::string value) { objectTag = std::move(value); }
  bool CompareTag(std::string_view value) const { return objectTag == value; }

  Transform& transform() { return ownTransform; }
  const Transform& transform() const { return ownTransform; }
  GameObject* parent() const;
  void SetParent(GameObject* newParent, bool worldPositionStays = false);

  bool activeSelf() const { return selfActive; }
  bool activeInHierarchy() const { return hierarchyActive; }
  void SetActive(bool value);

  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Depth-first from this object; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
  // Grows with every component attached: a lookup that found nothing holds while it stays.
  uint32_t componentsAttached() const { return attachedCount; }
  // Whether a live component here reacts to staying in a trigger (most do not).
  bool HandlesTriggerStay() const { return stayHandlers > 0; }

  // Destroys the object and its children at the end of the frame.
  void Destroy();
  bool isDestroyed() const { return destroyPending; }

  Scene& scene() const { return *ownerScene; }
  // Counts up across the scene's objects as they are made: a stable order for ties.
  uint64_t creationOrder() const { return serial; }
  EngineCore& core() const;
  // The composed engine (defined by it, so facilities below it use core()).
  Engine& engine() const;
  LifeToken lifeToken() const { return life; }

  // Called by Transform when the parent changes.
  void OnParentChanged();

 private:
  friend class Scene;
  friend class Component;

  Component* Attach(std::unique_ptr<Component> c, uint8_t callbacks, IndexedKind kind);
  void RefreshHierarchyActive();
  void ActivateComponents();
  void DeactivateComponents();

  Scene* ownerScene;
  std::string objectName;
  std::string objectTag = "Untagged";
  int layerIndex = 0;
  bool selfActive = true;
  bool hierarchyActive = true;
  bool destroyPending = false;
  bool wakeQueued = false;  // listed in the scene's pending wakes
  Transform ownTransform;
  std::vector<std::unique_ptr<Component>> componentList;
  uint32_t attachedCount = 0;
  // Live components whose type handles trigger stays: asked for every trigger pair each step.
  uint32_t stayHandlers = 0;
  std::shared_ptr<const void> life = std::make_shared<int>(0);
  size_t sceneIndex = 0;
  uint64_t serial = 0;
};

// Whether a component type has a handler of its own: an inherited one keeps the base's member type.
template <auto Own, auto Base>
constexpr bool OVERRIDES = !std::is_same_v<decltype(Own), decltype(Base)>;

// Which per-frame callbacks a component type declares, so the scene only calls those.
template <class T>
constexpr uint8_t DeclaredCallbacks() {
  uint8_t mask = 0;
  if constexpr (OVERRIDES<&T::Update, &Component::Update>) mask |= CALLBACK_UPDATE;
  if constexpr (OVERRIDES<&T::FixedUpdate, &Component::FixedUpdate>) mask |= CALLBACK_FIXED_UPDATE;
  if constexpr (OVERRIDES<&T::LateUpdate, &Component::LateUpdate>) mask |= CALLBACK_LATE_UPDATE;
  if constexpr (OVERRIDES<&T::OnTriggerStay, &Component::OnTriggerStay>) mask |= CALLBACK_TRIGGER_STAY;
  if constexpr (OVERRIDES<&T::OnTriggerEnter, &Component::OnTriggerEnter> ||
                OVERRIDES<&T::OnTriggerExit, &Component::OnTriggerExit> ||
                OVERRIDES<&T::OnCollisionEnter, &Component::OnCollisionEnter> ||
                OVERRIDES<&T::OnCollisionExit, &Component::OnCollisionExit>)
    mask |= CALLBACK_CONTACT;
  return mask;
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  Attach(std::move(c), DeclaredCallbacks<T>(), IndexedKindOf<T>());
  return raw;
}

// The component as a T, or null. An object of a final class is of exactly that type, which its
// typeid tells without the cast's walk of the class graph (contacts look such types up).
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : componentList) {
    if (c->destroyed) continue;
    if (auto* t = ComponentAs<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : componentList) {
    if (c->destroyed) continue;
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !hierarchyActive) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : ownTransform.children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !hierarchyActive) return;
  GetComponents<T>(out);
  for (Transform* child : ownTransform.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

// Inline: contact dispatch asks it of every component of both objects of every trigger pair each step.
inline bool Component::HandlesTriggerStay() const { return (callbacks & CALLBACK_TRIGGER_STAY) != 0; }
inline bool Component::HandlesContacts() const { return (callbacks & CALLBACK_CONTACT) != 0; }
