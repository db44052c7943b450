// Scenes registered by name with builder functions; loaded by replacing or adding, at the end of the
// frame or asynchronously with progress, and announced when loaded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/scene.h"

class EngineCore;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous load: 0 when asked, 0.9 when prepared, 1 when the scene is in.
class AsyncOperation {
 public:
  float progress() const { return progressValue; }
  bool isDone() const { return done; }
  const std::string& sceneName() const { return name; }
  Event<> completed;

 private:
  friend class SceneManager;
  std::string name;
  float progressValue = 0;
  bool done = false;
};

class SceneManager {
 public:
  static constexpr const char* PERSISTENT_SCENE = "DontDestroyOnLoad";

  explicit SceneManager(EngineCore& core);
  ~SceneManager();

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;

  // Applied at the end of the frame, so the old scene's objects finish the frame undisturbed.
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(std::string_view name);
  // Builds at once; for start-up and tests.
  Scene& LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  Scene* GetScene(std::string_view name) const;
  // The scene loaded last with Single, or the first loaded scene.
  Scene* activeScene() const;
  Scene& persistentScene();
  // Moves a root object into the scene that survives loads.
  void DontDestroyOnLoad(GameObject& object);
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes; }
  bool hasPendingLoads() const { return !pending.empty(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& s : scenes)
      if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
    return nullptr;
  }
  GameObject* Find(std::string_view name) const;

  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  // Raised just before a scene is built, with its mode.
  Event<LoadSceneMode> sceneBuilding;

  // Frame loop: advances asynchronous loads and applies queued loads and unloads.
  void ProcessPending();
  void UnloadAll();

 private:
  struct Request {
    std::string name;
    LoadSceneMode mode;
    bool unload = false;
    std::shared_ptr<AsyncOperation> op;
    bool prepared = false;
  };
  Scene& Build(const std::string& name, LoadSceneMode mode);
  void Unload(Scene& scene);

  EngineCore& core;
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<Request> pending;
  Scene* active = nullptr;
};
