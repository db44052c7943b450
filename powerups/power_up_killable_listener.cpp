#include "powerups/power_up_killable_listener.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/killable.h"
#include "platform/message_bus.h"
#include "run/pelka_constants.h"

void PowerUpKillableListener::OnTakingDamage(int, Killable*) {
  const Killable* own = GetComponent<Killable>();
  const std::string& name = own && !own->killableName.empty() ? own->killableName : gameObject().name();
  engine().messageBus().Publish(PelkaConstants::POWERUP_ACTIVATED, this, MessageData(name));
}
