/*
 * Answers damage of any size from any source by publishing FALL_GAP with its parent object.
 */
#include "run/gap_killable_listener.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"

void GapKillableListener::OnTakingDamage(int, Killable*) {
  engine().messageBus().Publish(PelkaConstants::FALL_GAP, this, MessageData(gameObject().parent()));
}
