/*
 * Lets a flow start level loads and unloads, some through the LevelSceneLoader on a given object,
 * others straight through the level package or the scene manager. LoadSceneAction and
 * ContinueAction share WaitOrFinish, which ends the step at once or keeps it open until the loader
 * raises OnSceneLoaded. A step whose object has no loader skips its request.
 */
#include "levelmap/level_scene_actions.h"

#include "levelmap/level_scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"

LevelSceneLoader* LoaderOn(GameObject* o) { return o ? o->GetComponent<LevelSceneLoader>() : nullptr; }

void LoadSceneAction::OnEnter() {
  LevelSceneLoader* loader = LoaderOn(sceneLoader.value());
  if (loader) loader->LoadAsync(levelName.value());
  WaitOrFinish(loader);
}

void LoadSceneAction::WaitOrFinish(LevelSceneLoader* loader) {
  if (loadedEvent.empty() || !loader) {
    Finish();
    return;
  }
  waitingOn = loader;
  loader->OnSceneLoaded.Add(
      [this] {
        // Unsubscribes before the event goes out, so whatever the event sets off finds no
        // subscription left and `waitingOn` already null.
        OnExit();
        SendEvent(loadedEvent);
        Finish();
      },
      this);
}

void LoadSceneAction::OnExit() {
  // Called from the arrival handler as well as on leaving the state; the null test makes a second
  // call do nothing.
  if (waitingOn) waitingOn->OnSceneLoaded.RemoveOwner(this);
  waitingOn = nullptr;
}

void ContinueAction::OnEnter() {
  LevelSceneLoader* loader = LoaderOn(sceneLoader.value());
  if (loader) loader->ContinueAsync();
  WaitOrFinish(loader);
}

void LoadCurrentLevel::OnEnter() {
  if (LevelSceneLoader* loader = LoaderOn(sceneLoader.value()))
    loader->LoadAsync(engine().levelMap().CurrentLevelName());
}

void LoadCurrentSelectedLevel::OnEnter() {
  if (LevelSceneLoader* loader = LoaderOn(sceneLoader.value()))
    loader->LoadAsync(engine().levelMap().RecentlySelectedLevel());
}

void LoadLevelAction::OnEnter() {
  engine().levelMap().LoadLevelAsync(levelName.value());
  Finish();
}

void ReloadCurrentLevel::OnEnter() {
  LevelMapPackage& package = engine().levelMap();
  package.LoadLevelAsync(package.CurrentLevelName());
  Finish();
}

void UnloadPreviousPlayedLevelAction::OnEnter() {
  if (LevelSceneLoader* loader = LoaderOn(sceneLoader.value())) loader->UnloadPrevious();
  Finish();
}

void UnloadSceneAction::OnEnter() {
  engine().scenes().UnloadScene(sceneName.value());
  Finish();
}

void LoadSceneTask::OnExecute() {
  // With reloadCurrent set, sceneName is ignored.
  if (LevelSceneLoader* loader = LoaderOn(sceneLoader.value()))
    loader->LoadAsync(reloadCurrent.value() ? engine().levelMap().CurrentLevelName() : sceneName.value());
  // Reports success without waiting for the load, and also when no loader was found.
  EndAction(true);
}
