// The one component of a type in the scene that survives loads, made there on first use.
#pragma once

#include <string>

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

template <class T>
T& EnsurePersistent(EngineCore& engine, const std::string& objectName) {
  Scene& scene = engine.scenes().persistentScene();
  if (T* found = scene.FindObjectOfType<T>(true)) return *found;
  scene.BeginBuild();
  T* made = scene.CreateObject(objectName).AddComponent<T>();
  scene.EndBuild();
  return *made;
}
