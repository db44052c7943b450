// Base of every behaviour attached to a game object, with the engine's lifecycle callbacks.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/coroutine.h"
#include "platform/core/life_token.h"
#include "platform/core/scene_index.h"

class GameObject;
class Transform;
class Engine;
class EngineCore;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  EngineCore& core() const;
  // The composed engine (defined by it, so facilities below it use core()).
  Engine& engine() const;

  bool enabled() const { return enabledFlag; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed; }
  // Which of the scene's indexes lists this component while it is active and enabled.
  IndexedKind indexedKind() const { return indexKind; }

  template <class T>
  T* GetComponent() const;

  // Removes this component at the end of the frame.
  void Destroy();

  CoroutineId StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  LifeToken lifeToken() const { return life; }

  // Lifecycle, in the order an engine user expects.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, raised after each physics step (never inside the solver).
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  // True when the component's type has an OnTriggerStay of its own: stays, raised every step, go
  // only to those.
  bool HandlesTriggerStay() const;
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // True when the type has any enter or exit handler of its own: only those hear enters and exits.
  bool HandlesContacts() const;

  // Called by the object pool when the object is taken from or returned to the pool.
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class UpdateList;

  GameObject* owner = nullptr;
  std::shared_ptr<const void> life = std::make_shared<int>(0);
  bool enabledFlag = true;
  bool awoken = false;
  bool started = false;
  bool enabledState = false;  // OnEnable has run without a matching OnDisable
  bool destroyed = false;
  bool startQueued = false;
  uint8_t callbacks = 0;
  // Place among the scene's components that have per-frame callbacks: they run in this order.
  uint64_t attachOrder = 0;
  IndexedKind indexKind = IndexedKind::NONE;
};

// The object's definition completes GetComponent<T>() for every user of this header.
#include "platform/core/game_object.h"
