// The menu's mission screen: asks the mission system for the current level when shown, shows its
// number ("Endless Mode" for the endless level) and its missions, and advances after three completions.
#pragma once

#include "platform/core/component.h"

class MissionDisplay;
class UiText;
struct Message;

class MissionScreen : public Component {
 public:
  static constexpr const char* ENDLESS_TEXT = "Endless Mode";
  static constexpr const char* LEVEL_PREFIX = "Level ";

  MissionDisplay* missionDisplay = nullptr;
  UiText* levelText = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The screen is shown (also after a refresh).
  void OnShow();
  // "SendMissionDetails", with a LevelInfo.
  void OnDetailsReceived(const Message& message);
  void RefreshMissionList();

 private:
  bool listening = false;
};
