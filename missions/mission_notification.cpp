/*
 * Shows the pop-up when a mission message arrives on the bus and hides it again through a timer.
 * The component listens from Awake to OnDestroy.
 */
#include "missions/mission_notification.h"

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_text.h"

void MissionNotification::Awake() {
  engine().messageBus().Listen(PelkaConstants::MISSION_NOTIF, this, &MissionNotification::ShowMissionNotification);
  listening = true;
}

void MissionNotification::OnDestroy() {
  // Cancelled before the early return, so that a pending timer cannot call into a destroyed
  // component even if Awake did not run.
  engine().timers().Cancel(this, &MissionNotification::HideDelayed);
  if (!listening) return;
  engine().messageBus().StopListening(PelkaConstants::MISSION_NOTIF, this,
                                      &MissionNotification::ShowMissionNotification);
  listening = false;
}

void MissionNotification::ShowMissionNotification(const Message& message) {
  UiElementRegistry& elements = engine().uiElements();
  // Hidden at once first, so a notification already up starts over.
  elements.Hide(ELEMENT, true);
  elements.Show(ELEMENT);
  if (missionText) missionText->SetText(message.data.Text());
  // The text is set by now, and the second counts from this message.
  engine().timers().StartOnce(this, &MissionNotification::HideDelayed, SHOW_SECONDS);
}

void MissionNotification::HideDelayed() { engine().uiElements().Hide(ELEMENT); }
