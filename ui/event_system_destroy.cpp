/*
 * Hears of loaded scenes only while enabled: OnDisable removes the same subscription that OnEnable
 * adds.
 */
#include "ui/event_system_destroy.h"

#include "platform/engine/engine.h"

void EventSystemDestroy::OnEnable() { engine().scenes().sceneLoaded.Add(this, &EventSystemDestroy::SceneLoaded); }

void EventSystemDestroy::OnDisable() {
  engine().scenes().sceneLoaded.Remove(this, &EventSystemDestroy::SceneLoaded);
}
