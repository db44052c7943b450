/*
 * Drives a level load from the request to the arrival of its scenes. A request must pass Accepts;
 * it then lists the expected scenes in currentMultiSceneStack and keeps the package's operation in
 * `async`. From there Update reports the progress, while OnSceneArrived strikes arriving scenes
 * off the list and raises OnSceneLoaded once it is empty. UnloadPrevious uses the same list to
 * collect the scenes it drops.
 */
#include "levelmap/level_scene_loader.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"

LevelMapPackage& LevelSceneLoader::Package() const { return engine().levelMap(); }

std::string LevelSceneLoader::ScenePath(const std::string& levelName) const {
  const MapLevel* level = Package().FindLevel(levelName);
  return level ? level->scene : std::string();
}

void LevelSceneLoader::Start() { core().Provide<LevelSceneLoader>(this); }

void LevelSceneLoader::OnEnable() {
  // A repeated OnEnable must not subscribe again, or one arrival would be handled twice.
  if (listening) return;
  engine().scenes().sceneLoaded.Add(this, &LevelSceneLoader::OnSceneArrived);
  listening = true;
}

void LevelSceneLoader::OnDisable() {
  engine().scenes().sceneLoaded.Remove(this, &LevelSceneLoader::OnSceneArrived);
  listening = false;
}

void LevelSceneLoader::OnDestroy() {
  OnDisable();
  // Another loader may have started later and taken the place, so only the loader that still holds
  // it clears it.
  if (Current(core()) == this) core().Provide<LevelSceneLoader>(nullptr);
}

// More than a question: a yes also sets the lock. No method of this class clears it, so with
// isAutoLock a second request is refused even after the first has finished. Without isAutoLock
// only an operation still running refuses.
bool LevelSceneLoader::Accepts() {
  if (isAutoLock && isLocked) return false;
  if (async && !async->isDone()) {
    Log::Info("asynchronous loading already started");
    return false;
  }
  isLocked = true;
  return true;
}

void LevelSceneLoader::LoadAsync(const std::string& levelName) {
  if (!Accepts()) return;
  // The order matters: TrackScene replaces the list and TrackAdditives appends to it. Both run
  // before the package starts loading, so an arrival is matched against the list of this request.
  TrackScene(levelName);
  TrackAdditives(levelName);
  StartLoop(Package().LoadLevelAsync(levelName));
}

void LevelSceneLoader::ContinueAsync() {
  if (!Accepts()) return;
  TrackCurrentScene();
  const MapLevel* level = Package().CurrentLevel();
  TrackAdditives(level ? level->scene : std::string());
  StartLoop(Package().ContinueAsync());
}

void LevelSceneLoader::RestartLevel() { LoadAsync(Package().CurrentLevelName()); }

// Goes straight to the package: it takes no lock here and leaves `async` and the tracked list as
// they were.
void LevelSceneLoader::LoadNextLevel() { Package().LoadNextLevelAsync(); }

void LevelSceneLoader::UnloadPrevious() {
  TrackPreviousScene();
  const MapLevel* previous = Package().FindLevel(Package().LastPlayedLevelName());
  TrackAdditives(previous ? previous->scene : std::string());
  // TrackPreviousScene has just given the optional a value, so it can be dereferenced.
  for (const std::string& path : *currentMultiSceneStack) engine().scenes().UnloadScene(path);
  currentMultiSceneStack->clear();
}

std::string LevelSceneLoader::GetTruePreviousLevel() const { return Package().LastPlayedLevelName(); }

void LevelSceneLoader::TrackScene(const std::string& levelName) {
  currentMultiSceneStack = std::vector<std::string>{ScenePath(levelName)};
}

void LevelSceneLoader::TrackCurrentScene() { TrackScene(Package().CurrentLevelName()); }

void LevelSceneLoader::TrackPreviousScene() { TrackScene(Package().LastPlayedLevelName()); }

void LevelSceneLoader::TrackAdditives(const std::string& groupName) {
  Log::Info("Additives: {}", groupName);
  const MapLevelGroup* group = Package().FindGroup(groupName);
  if (!group) return;
  // Needed when TrackAdditives is called by itself before any scene was tracked.
  if (!currentMultiSceneStack) currentMultiSceneStack.emplace();
  for (const MapLevel& level : group->levels) {
    currentMultiSceneStack->push_back(level.scene);
    Log::Info("Additives: {}", level.name);
  }
}

void LevelSceneLoader::StartLoop(std::shared_ptr<AsyncOperation> operation) { async = std::move(operation); }

// The progress loop: once a frame until the operation is done, without a last report at the end.
void LevelSceneLoader::Update() {
  if (!async || async->isDone()) return;
  if (OnProgressChanged.Empty()) return;
  float progress = async->progress();
  // A progress of 0 is shown as 10, 0.5 as 60 and 0.9 as 100.
  OnProgressChanged.Invoke(ShownProgress(progress));
  Log::Info("Loading Progress: {}", progress);
}

void LevelSceneLoader::OnSceneArrived(Scene& scene, LoadSceneMode) {
  if (!currentMultiSceneStack) return;
  Log::Info("loaded_scene: {}", scene.name());
  std::vector<std::string>& stack = *currentMultiSceneStack;
  // Strikes at most one entry, so a scene listed twice needs two arrivals. The erase invalidates
  // the iterator, hence the break right after it.
  for (auto it = stack.begin(); it != stack.end(); ++it) {
    if (*it != scene.name()) continue;
    stack.erase(it);
    break;
  }
  if (stack.empty()) OnSceneLoaded.Invoke();
}

void LevelSceneLoaderLoad::LoadScene(const std::string& name) {
  if (LevelSceneLoader* loader = LevelSceneLoader::Current(core())) loader->LoadAsync(name);
}

void LevelSceneLoaderLoad::RestartScene() {
  if (LevelSceneLoader* loader = LevelSceneLoader::Current(core())) loader->RestartLevel();
}
