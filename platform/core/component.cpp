/*
 * Connects a component to its owner's scene and engine core, which take over its destruction and
 * its coroutines, and keeps OnEnable and OnDisable in step with the enabled flag.
 */
#include "platform/core/component.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

Transform& Component::transform() const { return owner->transform(); }

EngineCore& Component::core() const { return owner->core(); }

bool Component::isActiveAndEnabled() const { return enabledFlag && !destroyed && owner->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabledFlag == value) return;
  enabledFlag = value;
  // A change made before Awake or while inactive is kept in the flag only, with no callback from
  // here.
  if (!awoken || !owner->activeInHierarchy() || destroyed) return;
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
  return core().coroutines().Start(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineId id) { core().coroutines().Stop(id); }

void Component::StopAllCoroutines() { core().coroutines().StopAll(this); }
