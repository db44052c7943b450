/*
 * Stores mission progress and flushes the engine when the run is interrupted, or ends the round
 * when the player leaves it. The engine's suspending event and a pause lead to Keep, the pause
 * control's leave event to Leave.
 */
#include "scenes/run_progress_keeper.h"

#include "missions/mission_system.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "scenes/game_scene_parts.h"
#include "scenes/pause_control.h"

void RunProgressKeeper::Awake() {
  engine().suspending.Add(this, &RunProgressKeeper::Keep);
  listening = true;
}

void RunProgressKeeper::OnDestroy() {
  if (!listening) return;
  engine().suspending.Remove(this, &RunProgressKeeper::Keep);
  listening = false;
}

void RunProgressKeeper::Keep() {
  if (missions) missions->StoreProgress();
  // Flushed after the missions have stored, so that their progress is part of what is written.
  engine().Flush();
}

void RunProgressKeeper::Leave() {
  // Only a round still being tracked is ended, so one that is already over is not ended twice.
  if (missions && missions->isTracking()) missions->OnRoundEnd();
  engine().Flush();
}

void RunProgressKeeper::OnPauseChanged(bool paused) {
  if (paused) Keep();
}

RunProgressKeeper& AddRunProgressKeeper(GameSceneParts& p) {
  auto* keeper = p.scene->CreateObject("RunProgress", p.world).AddComponent<RunProgressKeeper>();
  keeper->missions = p.missions;
  if (auto* pause = p.scene->FindObjectOfType<PauseControl>(true)) {
    pause->onPauseChanged.Add(keeper, &RunProgressKeeper::OnPauseChanged);
    pause->onLeave.Add(keeper, &RunProgressKeeper::Leave);
  }
  return *keeper;
}
