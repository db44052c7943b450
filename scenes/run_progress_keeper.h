// Keeps what a run has reached when the player leaves it. For now (pause, focus loss, quit; a phone may
// kill a backgrounded app): the missions store their progress and the save is committed. For good (the
// pause menu's restart, the end of a timed session): the round ends as at a crash, once.
#pragma once

#include "platform/core/component.h"

class MissionSystem;
struct GameSceneParts;

class RunProgressKeeper : public Component {
 public:
  MissionSystem* missions = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void Keep();
  // A round already ended by a crash is left as it is.
  void Leave();
  void OnPauseChanged(bool paused);

 private:
  bool listening = false;
};

// Adds the keeper to the run scene, listening to the pause control and the engine (call once while building
// it, after the interface and the missions).
RunProgressKeeper& AddRunProgressKeeper(GameSceneParts& parts);
