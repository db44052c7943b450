// The flows' loading steps: state actions and a graph task that ask a LevelSceneLoader (on the object
// given) or the level package directly to load, continue, reload or unload levels.
#pragma once

#include <string>

#include "platform/flow/action_task.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class GameObject;
class LevelSceneLoader;

// Loads `levelName`; without `loadedEvent` it finishes at once, with one it waits for the arrival,
// sends it and finishes.
class LoadSceneAction : public StateAction {
 public:
  FsmVar<GameObject*> sceneLoader;
  FsmVar<std::string> levelName = std::string();
  std::string loadedEvent;
  void OnEnter() override;
  void OnExit() override;

 protected:
  void WaitOrFinish(LevelSceneLoader* loader);

 private:
  LevelSceneLoader* waitingOn = nullptr;
};

class ContinueAction : public LoadSceneAction {
 public:
  void OnEnter() override;
};

// Loads the current level; does not finish (the scene change ends the state).
class LoadCurrentLevel : public StateAction {
 public:
  FsmVar<GameObject*> sceneLoader;
  void OnEnter() override;
};

// Loads the level chosen on the map; does not finish.
class LoadCurrentSelectedLevel : public StateAction {
 public:
  FsmVar<GameObject*> sceneLoader;
  void OnEnter() override;
};

// The package loads the level itself: no loader, nothing tracked.
class LoadLevelAction : public StateAction {
 public:
  FsmVar<std::string> levelName;
  void OnEnter() override;
};

class ReloadCurrentLevel : public StateAction {
 public:
  void OnEnter() override;
};

class UnloadPreviousPlayedLevelAction : public StateAction {
 public:
  FsmVar<GameObject*> sceneLoader;
  void OnEnter() override;
};

class UnloadSceneAction : public StateAction {
 public:
  FsmVar<std::string> sceneName;
  void OnEnter() override;
};

// A branch on the previous scene that was never given behaviour: it sends nothing and never finishes.
class CheckPreviousScene : public StateAction {
 public:
  std::string otherEvent, levelEvent;
};

class LoadSceneTask : public ActionTask {
 public:
  BBParameter<GameObject*> sceneLoader;
  BBParameter<std::string> sceneName = std::string();
  BBParameter<bool> reloadCurrent = false;
  void OnExecute() override;
};

// The loader on `o`, or none.
LevelSceneLoader* LoaderOn(GameObject* o);
