/*
 * Keeps the registered builders and the loaded scenes, and turns requests into built or destroyed
 * scenes. Requests wait in pending until ProcessPending applies those that are ready, in the order
 * they were made, while LoadSceneNow goes straight to Build. A name is checked when its scene is
 * built, not when it is asked for.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine_core.h"

SceneManager::SceneManager(EngineCore& core) : core(core) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneBuilder builder) { builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders.find(name) != builders.end(); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  pending.push_back({std::string(name), mode, false, nullptr, true});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->name = std::string(name);
  // Queued unprepared: the first ProcessPending only raises progress to 0.9, and the second builds
  // the scene.
  pending.push_back({std::string(name), mode, false, op, false});
  return op;
}

void SceneManager::UnloadScene(std::string_view name) {
  pending.push_back({std::string(name), LoadSceneMode::Additive, true, nullptr, true});
}

Scene& SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) { return Build(std::string(name), mode); }

Scene* SceneManager::GetScene(std::string_view name) const {
  for (const auto& s : scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::activeScene() const {
  // Null once the active scene is unloaded; the oldest remaining scene other than the persistent
  // one then stands in.
  if (active) return active;
  for (const auto& s : scenes)
    if (s->name() != PERSISTENT_SCENE) return s.get();
  return nullptr;
}

Scene& SceneManager::persistentScene() {
  if (Scene* s = GetScene(PERSISTENT_SCENE)) return *s;
  scenes.push_back(std::make_unique<Scene>(core, PERSISTENT_SCENE));
  return *scenes.back();
}

// Moves nothing: it accepts an object already in the persistent scene and throws for one from
// elsewhere.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
  // Objects cannot change owner scene here; the persistent scene must build them itself.
  if (&object.scene() != &persistentScene()) {
    throw std::logic_error("DontDestroyOnLoad: create the object in persistentScene() instead");
  }
}

GameObject* SceneManager::Find(std::string_view name) const {
  for (const auto& s : scenes)
    if (GameObject* o = s->Find(name)) return o;
  return nullptr;
}

Scene& SceneManager::Build(const std::string& name, LoadSceneMode mode) {
  auto it = builders.find(name);
  // Thrown before any unloading, so an unknown name leaves the loaded scenes in place.
  if (it == builders.end()) throw std::runtime_error("Scene not registered: " + name);
  if (mode == LoadSceneMode::Single) {
    // Collected first, because Unload erases from scenes and would upset a loop over it.
    std::vector<Scene*> old;
    for (const auto& s : scenes)
      if (s->name() != PERSISTENT_SCENE) old.push_back(s.get());
    for (Scene* s : old) Unload(*s);
  }
  sceneBuilding.Invoke(mode);
  scenes.push_back(std::make_unique<Scene>(core, name));
  Scene& scene = *scenes.back();
  // Set before the builder runs, so code called from it already sees the new scene as active.
  if (mode == LoadSceneMode::Single || !active) active = &scene;
  scene.BeginBuild();
  it->second(scene);
  scene.EndBuild();
  sceneLoaded.Invoke(scene, mode);
  return scene;
}

// Listeners get the scene emptied of objects but still alive; the reference dangles once this
// returns.
void SceneManager::Unload(Scene& scene) {
  scene.DestroyAll();
  sceneUnloaded.Invoke(scene);
  if (active == &scene) active = nullptr;
  std::erase_if(scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void SceneManager::ProcessPending() {
  if (pending.empty()) return;
  // Requests are moved out before any is applied, so those made by builders or listeners land in
  // pending and wait for the next call.
  std::vector<Request> now;
  std::vector<Request> later;
  for (auto& r : pending) {
    if (r.prepared)
      now.push_back(std::move(r));
    else
      later.push_back(std::move(r));
  }
  pending.clear();
  for (auto& r : later) {
    // An asynchronous load is prepared in one frame and activated in the next.
    r.prepared = true;
    r.op->progressValue = 0.9f;
    pending.push_back(std::move(r));
  }
  for (auto& r : now) {
    if (r.unload) {
      // A name that is not loaded is passed over.
      if (Scene* s = GetScene(r.name)) Unload(*s);
      continue;
    }
    Build(r.name, r.mode);
    if (r.op) {
      r.op->progressValue = 1;
      r.op->done = true;
      r.op->completed.Invoke();
    }
  }
}

void SceneManager::UnloadAll() {
  while (!scenes.empty()) Unload(*scenes.back());
  // Cleared after the scenes, so requests queued by handlers during unloading are dropped too.
  pending.clear();
}
