/*
 * Opens and closes the mission list's element from two sides: a timed showing at the start, and
 * the pause control's event. Both share one pending hide, whose id is 0 when none is waiting.
 * Without missions or a display the element stays null and both do nothing.
 */
#include "scenes/run_mission_list.h"

#include "missions/mission_display.h"
#include "missions/mission_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_element.h"
#include "scenes/game_scene_parts.h"
#include "scenes/pause_control.h"

void RunMissionList::ShowAtStart() {
  if (!element) return;
  StopHiding();
  element->Show();
  hiding = StartCoroutine(HideLater());
}

Coroutine RunMissionList::HideLater() {
  co_await Wait(startSeconds);
  // Cleared first, since this coroutine is ending and StopHiding must not stop it by a stale id.
  hiding = 0;
  if (element) element->Hide();
}

void RunMissionList::StopHiding() {
  if (hiding == 0) return;
  StopCoroutine(hiding);
  hiding = 0;
}

void RunMissionList::OnPauseChanged(bool paused) {
  if (!element) return;
  // A countdown left from the start must not close a list opened by a pause; resuming hides it at
  // once, whatever time was left.
  StopHiding();
  if (!paused) {
    element->Hide();
    return;
  }
  // Filled again so accumulated missions show their share as it stands; a list whose three rows are
  // complete closes itself, and is opened again here.
  if (display && missions) display->DisplayMissionList(missions->MissionList(), missions->isEndless());
  element->Show();
}

RunMissionList& AddRunMissionList(GameSceneParts& p) {
  auto* list = p.scene->CreateObject("RunMissionList", p.world).AddComponent<RunMissionList>();
  list->missions = p.missions;
  list->display = p.missions ? p.missions->missionDisplay : nullptr;
  if (list->display) list->element = list->display->gameObject().GetComponentInChildren<UiElement>(true);
  if (auto* pause = p.scene->FindObjectOfType<PauseControl>(true))
    pause->onPauseChanged.Add(list, &RunMissionList::OnPauseChanged);
  p.missionList = list;
  return *list;
}
