// Base of components that one scene holds once: instance() finds it in the loaded scenes, or makes a
// temporary one there, and runs its Init() once per process.
#pragma once

#include <string>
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

// T derives from SceneSingleton<T>. A T that overrides Awake must call SceneSingleton<T>::Awake.
template <class T>
class SceneSingleton : public Component {
 public:
  static inline bool isTemporaryInstance = false;

  static T* instance() {
    if (!Engine::HasCurrent()) return nullptr;
    if (m_Instance && instanceLife.expired()) m_Instance = nullptr;
    if (!m_Instance) Resolve(Engine::Current());
    if (m_Instance) InitOnce();
    return m_Instance;
  }

  // What a derived type sets up once.
  virtual void Init() {}

  void Awake() override {
    if (m_Instance && !instanceLife.expired()) return;
    Adopt(static_cast<T*>(this));
    InitOnce();
  }

  // For tests: the next engine starts from nothing.
  static void ResetForTests() {
    m_Instance = nullptr;
    instanceLife = {};
    _isInitialized = false;
    isTemporaryInstance = false;
  }

 protected:
  SceneSingleton() = default;

 private:
  static void Resolve(Engine& engine) {
    std::vector<T*> found;
    for (const auto& scene : engine.scenes().loadedScenes()) scene->template FindObjectsOfType<T>(found);
    if (!found.empty()) {
      Adopt(found.front());
      return;
    }
    Log::Warn("No instance of {}, a temporary one is created.", TypeName());
    Scene* active = engine.scenes().activeScene();
    Scene& scene = active ? *active : engine.scenes().persistentScene();
    scene.BeginBuild();
    GameObject& holder = scene.CreateObject(TypeName());
    Adopt(holder.AddComponent<T>());
    isTemporaryInstance = true;
    scene.EndBuild();
  }

  static void Adopt(T* found) {
    m_Instance = found;
    instanceLife = found->lifeToken();
  }

  static void InitOnce() {
    if (_isInitialized) return;
    _isInitialized = true;
    m_Instance->Init();
  }

  static std::string TypeName() { return TypeNameOf<T>(); }

  static inline T* m_Instance = nullptr;
  static inline LifeToken instanceLife;
  static inline bool _isInitialized = false;
};

}  // namespace BraceUI
