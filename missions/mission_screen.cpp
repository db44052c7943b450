/*
 * Connects the mission list to the mission system through the message bus. OnShow only sends a
 * request; the rows are filled when a LevelInfo arrives in OnDetailsReceived.
 */
#include "missions/mission_screen.h"

#include <string>

#include "common/pelka_constants.h"
#include "missions/level_info.h"
#include "missions/mission_display.h"
#include "missions/mission_system.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_text.h"

void MissionScreen::Awake() {
  engine().messageBus().Listen(PelkaConstants::SEND_MISSION_DETAILS, this, &MissionScreen::OnDetailsReceived);
  if (missionDisplay) missionDisplay->onListRefresh.Add(this, &MissionScreen::RefreshMissionList);
  listening = true;
}

void MissionScreen::OnDestroy() {
  if (!listening) return;
  engine().messageBus().StopListening(PelkaConstants::SEND_MISSION_DETAILS, this, &MissionScreen::OnDetailsReceived);
  if (missionDisplay) missionDisplay->onListRefresh.Remove(this, &MissionScreen::RefreshMissionList);
  listening = false;
}

void MissionScreen::OnShow() { engine().messageBus().Publish(PelkaConstants::REQUEST_MISSION_DETAILS, this); }

void MissionScreen::OnDetailsReceived(const Message& message) {
  // Another kind of payload leaves the screen as it was.
  if (!message.data.Holds<LevelInfo>()) return;
  const LevelInfo* info = message.data.Get<LevelInfo>();
  if (!info || !missionDisplay) return;
  // Level 400 still reads "Level 400" and can offer skips; 401 reads "Endless Mode" and offers
  // none.
  bool endless = info->levelNumber > MissionSystem::LAST_LADDER_LEVEL_NUMBER;
  if (levelText)
    levelText->SetText(endless ? std::string(ENDLESS_TEXT) : LEVEL_PREFIX + std::to_string(info->levelNumber));
  // Set before the fill, which passes it on to each row.
  missionDisplay->enableSkip = !endless;
  missionDisplay->DisplayMissionList(info->missionInfos, endless);
}

void MissionScreen::RefreshMissionList() {
  engine().messageBus().Publish(PelkaConstants::CHECK_MISSION_STATUS, this);
  if (missionDisplay) missionDisplay->enableSkip = false;
  // The list hid itself before raising onListRefresh, so it has to be shown again here.
  engine().uiElements().Show(MissionDisplay::ELEMENT);
}
