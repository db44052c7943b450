// Loads levels of the level package asynchronously, reports the progress to a loading screen, and tells
// when the level and all its companion scenes (the levels of the group named after it) have arrived.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_core.h"
#include "platform/core/event.h"
#include "platform/core/scene_manager.h"

class LevelMapPackage;

class LevelSceneLoader : public Component {
 public:
  // The scene paths of the current request that have not arrived yet; none before the first request.
  std::optional<std::vector<std::string>> currentMultiSceneStack;
  Event<> OnStarted;
  Event<> OnSceneLoaded;
  // Progress in percent.
  Event<float> OnProgressChanged;
  std::shared_ptr<AsyncOperation> async;
  // With it the loader accepts only its first request.
  bool isAutoLock = true;
  bool isLocked = false;

  // The loader that started last, kept as the engine's facility; null once it is gone.
  static LevelSceneLoader* Current(const EngineCore& core) { return core.Find<LevelSceneLoader>(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void LoadAsync(const std::string& levelName);
  void LoadSceneAsync(const std::string& levelName) { LoadAsync(levelName); }
  void ContinueAsync();
  void RestartLevel();
  void LoadNextLevel();
  void UnloadPrevious();
  std::string GetTruePreviousLevel() const;
  void TrackScene(const std::string& levelName);
  void TrackCurrentScene();
  void TrackPreviousScene();
  void TrackAdditives(const std::string& groupName);

  // (progress + 0.1) x 100: a load just asked for already shows some progress.
  static float ShownProgress(float progress) { return (progress + 0.1f) * 100; }

 private:
  bool Accepts();
  void StartLoop(std::shared_ptr<AsyncOperation> operation);
  void OnSceneArrived(Scene& scene, LoadSceneMode mode);
  LevelMapPackage& Package() const;
  std::string ScenePath(const std::string& levelName) const;
  bool listening = false;
};

// Forwards to the current loader (for buttons in scenes that have none of their own).
class LevelSceneLoaderLoad : public Component {
 public:
  void LoadScene(const std::string& name);
  void RestartScene();
};
