#include "powerups/powerup_timer_handler.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/message_bus.h"
#include "platform/ui_element.h"
#include "powerups/powerup_timer.h"
#include "run/pelka_constants.h"

void PowerupTimerHandler::Awake() {
  engine().messageBus().Listen(PelkaConstants::POWERUP_ACTIVATED, this, &PowerupTimerHandler::ShowTimer);
}

void PowerupTimerHandler::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::POWERUP_ACTIVATED, this, &PowerupTimerHandler::ShowTimer);
}

void PowerupTimerHandler::ShowTimer(const Message& message) {
  std::string name = message.data.Text();
  int index = -1;
  if (name == "Speed") index = SPEED_INDEX;
  else if (name == "Float") index = FLOAT_INDEX;
  else if (name == "Magnet") index = MAGNET_INDEX;
  if (index < 0 || index >= static_cast<int>(powerupTimer.size())) return;
  PowerupTimer* timer = powerupTimer[static_cast<size_t>(index)];
  if (!timer) return;
  GameObject& object = timer->gameObject();
  object.SetActive(true);
  if (UiElement* element = object.GetComponent<UiElement>()) element->Show(true);
  timer->StartTimer();
}
