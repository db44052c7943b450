/*
 * Listens for the same activation message as the powerup controller and brings up the matching
 * countdown. The message's text becomes a type, the type an index into powerupTimer, and that
 * timer is shown and started. Unknown names, short lists and unset entries are ignored.
 */
#include "powerups/powerup_timer_handler.h"

#include <optional>

#include "common/pelka_constants.h"
#include "common/powerup_type.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_element.h"
#include "powerups/powerup_timer.h"

namespace {

// The enum's values are not the list's positions: Magnet is 0 as a type but sits at index 2, so a
// plain cast would pick the speed timer.
int TimerIndex(PowerupType type) {
  switch (type) {
    case PowerupType::Speed: return PowerupTimerHandler::SPEED_INDEX;
    case PowerupType::Float: return PowerupTimerHandler::FLOAT_INDEX;
    case PowerupType::Magnet: return PowerupTimerHandler::MAGNET_INDEX;
  }
  return -1;
}

}  // namespace

void PowerupTimerHandler::Awake() {
  engine().messageBus().Listen(PelkaConstants::POWERUP_ACTIVATED, this, &PowerupTimerHandler::ShowTimer);
}

void PowerupTimerHandler::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::POWERUP_ACTIVATED, this, &PowerupTimerHandler::ShowTimer);
}

void PowerupTimerHandler::ShowTimer(const Message& message) {
  std::optional<PowerupType> type = ParsePowerupType(message.data.Text());
  if (!type) return;
  int index = TimerIndex(*type);
  if (index < 0 || index >= static_cast<int>(powerupTimer.size())) return;
  PowerupTimer* timer = powerupTimer[static_cast<size_t>(index)];
  if (!timer) return;
  GameObject& object = timer->gameObject();
  // HideTimer may have switched the object off, so it is activated before the timer starts.
  object.SetActive(true);
  if (UiElement* element = object.GetComponent<UiElement>()) element->Show(true);
  timer->StartTimer();
}
