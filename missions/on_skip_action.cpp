/*
 * Skips the stored row's mission; the action ends even without a row.
 */
#include "missions/on_skip_action.h"

#include "missions/mission_display_controller.h"

void OnSkipAction::OnExecute() {
  if (MissionDisplayController* row = missionController.value()) row->SkipConfirmed();
  EndAction(true);
}
