// The mission list: one row per mission of the current level. When three rows show completed missions
// the list hides and asks to be rebuilt.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

class Mission;
class MissionDisplayController;

class MissionDisplay : public Component {
 public:
  static constexpr const char* ELEMENT = "MissionDisplay";
  // Completed rows that close the list; fixed, whatever the number of missions.
  static constexpr int ROWS_TO_REFRESH = 3;

  // Row i shows mission i.
  std::vector<MissionDisplayController*> missionDisplays;
  bool enableSkip = false;
  int missionCompleteCounter = 0;
  // The list should be rebuilt.
  Event<> onListRefresh;

  void OnDestroy() override;

  // `isEndless` is accepted for the callers' sake; the rows look the same either way.
  void DisplayMissionList(const std::vector<Mission*>& missions, bool isEndless = false);
  // A row shows a completed mission.
  void CheckMissionStatus();

 private:
  void DetachRows();

  uint64_t fillCount = 0;
};
