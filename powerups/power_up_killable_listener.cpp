/*
 * Publishes a powerup activation when the pickup takes damage, whatever the points or attacker.
 */
#include "powerups/power_up_killable_listener.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/pool/killable.h"

void PowerUpKillableListener::OnTakingDamage(int, Killable*) {
  const Killable* own = GetComponent<Killable>();
  // Without a killable, or with an empty killable name, the object's own name is sent.
  const std::string& name = own && !own->killableName.empty() ? own->killableName : gameObject().name();
  engine().messageBus().Publish(PelkaConstants::POWERUP_ACTIVATED, this, MessageData(name));
}
