// Base of components that exist once: Instance() finds the one in the loaded scenes, or makes an
// object holding one in the scene that survives loads. Lookup and creation happen under a lock.
#pragma once

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/life_token.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "ui/type_name.h"

namespace BraceUI {

// T derives from Singleton<T>. A T that overrides OnDestroy must call Singleton<T>::OnDestroy.
template <class T>
class Singleton : public Component {
 public:
  static inline bool debugThis = false;

  static T* Instance() {
    if (!Engine::HasCurrent()) return nullptr;
    if (IsQuitting()) {
      if (debugThis) {
        Log::Warn(
            "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - returning null.",
            TypeName());
      }
      return nullptr;
    }
    Scene* building = nullptr;
    {
      std::lock_guard<std::mutex> guard(_lock);
      if (_instance && instanceLife.expired()) _instance = nullptr;
      if (!_instance) building = Resolve(Engine::Current());
    }
    // Woken outside the lock, so the new instance may use Instance() in its Awake.
    if (building) building->EndBuild();
    return _instance;
  }

  void OnDestroy() override {
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance == this) _instance = nullptr;
    // The scene that survives loads goes only when the engine shuts down: that is the quit.
    if (gameObject().scene().name() == SceneManager::PERSISTENT_SCENE) MarkQuitting(engine());
  }

 protected:
  Singleton() = default;

 private:
  // Finds or creates the instance; returns the scene whose build must be closed when it created one.
  static Scene* Resolve(Engine& engine) {
    std::vector<T*> found;
    for (const auto& scene : engine.scenes().loadedScenes()) scene->template FindObjectsOfType<T>(found);
    if (!found.empty()) {
      Adopt(found.front());
      if (found.size() > 1) {
        if (debugThis) {
          Log::Error(
              "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
              "scene might fix it.");
        }
        return nullptr;
      }
      if (debugThis) Log::Info("[Singleton] Using instance already created: {}", found.front()->gameObject().name());
      return nullptr;
    }
    Scene& scene = engine.scenes().persistentScene();
    scene.BeginBuild();
    GameObject& holder = scene.CreateObject("(singleton) " + TypeName());
    Adopt(holder.AddComponent<T>());
    if (debugThis)
      Log::Info("[Singleton] An instance of {} is needed in the scene, so '{}' was created.", TypeName(),
                holder.name());
    return &scene;
  }

  static void Adopt(T* instance) {
    _instance = instance;
    instanceLife = instance->lifeToken();
  }

  // The flag belongs to the engine that quit; another engine, or a later one, starts afresh.
  static bool IsQuitting() {
    if (applicationIsQuitting && quitSession.expired()) applicationIsQuitting = false;
    return applicationIsQuitting && &Engine::Current() == quitEngine;
  }

  static void MarkQuitting(Engine& engine) {
    applicationIsQuitting = true;
    quitEngine = &engine;
    // Expires with the engine's scene manager, which holds the callback to the end.
    auto session = std::make_shared<int>(0);
    quitSession = session;
    engine.scenes().sceneUnloaded.Add([session](Scene&) {});
  }

  static std::string TypeName() { return TypeNameOf<T>(); }

  static inline T* _instance = nullptr;
  static inline LifeToken instanceLife;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
  static inline LifeToken quitSession;
  // Compared only while quitSession lives, so the address is still that engine's.
  static inline const Engine* quitEngine = nullptr;
};

}  // namespace BraceUI
