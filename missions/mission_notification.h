// The short pop-up of a run that names a mission whose goals are all reached; a second one restarts it.
#pragma once

#include "platform/core/component.h"

class UiText;
struct Message;

class MissionNotification : public Component {
 public:
  static constexpr const char* ELEMENT = "missionNotif";
  static constexpr float SHOW_SECONDS = 1;

  // Inside the "missionNotif" element; this component sits outside it, so it listens while hidden.
  UiText* missionText = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // "missionNotification", with the mission's description.
  void ShowMissionNotification(const Message& message);
  void HideDelayed();

 private:
  bool listening = false;
};
