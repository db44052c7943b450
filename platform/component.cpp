/*
 * Passes a component's requests on to its owner's scene and engine, and turns changes of the
 * enabled flag into OnEnable and OnDisable calls.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

Transform& Component::transform() const { return owner->transform(); }

Engine& Component::engine() const { return owner->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabledFlag && !destroyed && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabledFlag == value) return;
  enabledFlag = value;
  // Before Awake, under an inactive object or after destruction only the flag changes; no callback
  // runs.
  if (!awoken || !owner->activeInHierarchy() || destroyed) return;
  // Checking enabledState as well keeps OnEnable from running twice without an OnDisable between.
  if (value && !enabledState) {
    owner->scene().MarkEnabled(*this, true);
    OnEnable();
    owner->scene().QueueStart(this);
  } else if (!value && enabledState) {
    owner->scene().MarkEnabled(*this, false);
    OnDisable();
  }
}

void Component::Destroy() {
  if (destroyed) return;
  owner->scene().QueueDestroy(this);
}

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
  return engine().coroutines().Start(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineId id) { engine().coroutines().Stop(id); }

void Component::StopAllCoroutines() { engine().coroutines().StopAll(this); }
