// Shows the in-run mission list where the player looks for it: for a few seconds as the run starts, and
// while the game is paused, with the progress made so far.
#pragma once

#include "platform/core/component.h"

class MissionDisplay;
class MissionSystem;
class UiElement;
struct GameSceneParts;

class RunMissionList : public Component {
 public:
  MissionSystem* missions = nullptr;
  MissionDisplay* display = nullptr;
  // The list's "MissionDisplay" element.
  UiElement* element = nullptr;
  // How long the list stays up when the run starts (game time).
  float startSeconds = 4;

  // After the missions started tracking (they fill the list).
  void ShowAtStart();
  void OnPauseChanged(bool paused);

 private:
  Coroutine HideLater();
  void StopHiding();

  CoroutineId hiding = 0;
};

// Adds the presenter for the list the missions were built with and sets parts.missionList. Call after
// AddRunProgressKeeper: on pause the rows then show the progress just stored.
RunMissionList& AddRunMissionList(GameSceneParts& parts);
