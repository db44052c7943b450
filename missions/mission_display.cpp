/*
 * Fills the rows and counts those that report a completed mission. A row raises isCompleted from
 * inside its Initialize, so the third completion can hide the list and raise onListRefresh while
 * DisplayMissionList is still looping.
 */
#include "missions/mission_display.h"

#include "missions/mission_display_controller.h"
#include "platform/engine/engine.h"

void MissionDisplay::OnDestroy() { DetachRows(); }

void MissionDisplay::DetachRows() {
  for (MissionDisplayController* row : missionDisplays)
    if (row) row->isCompleted.Remove(this, &MissionDisplay::CheckMissionStatus);
}

void MissionDisplay::DisplayMissionList(const std::vector<Mission*>& missions, bool) {
  // Handlers of the last fill go first; otherwise a row would be subscribed twice and count
  // double.
  DetachRows();
  missionCompleteCounter = 0;
  // A row's completion may close the list and have it filled again from inside this loop.
  uint64_t fill = ++fillCount;
  for (size_t i = 0; i < missionDisplays.size(); ++i) {
    MissionDisplayController* row = missionDisplays[i];
    if (!row) continue;
    if (i >= missions.size()) {
      row->Initialize(nullptr, false);
      continue;
    }
    // Subscribed before Initialize, which is where a completed mission is reported.
    row->isCompleted.Add(this, &MissionDisplay::CheckMissionStatus);
    row->Initialize(missions[i], enableSkip);
    if (fill != fillCount) return;
  }
}

void MissionDisplay::CheckMissionStatus() {
  ++missionCompleteCounter;
  if (missionCompleteCounter < ROWS_TO_REFRESH) return;
  // Reset before the event, since a listener may fill the list again and start a new count.
  missionCompleteCounter = 0;
  engine().uiElements().Hide(ELEMENT);
  onListRefresh.Invoke();
}
