#include "run/gap_killable_listener.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/message_bus.h"
#include "run/pelka_constants.h"

void GapKillableListener::OnTakingDamage(int, Killable*) {
  engine().messageBus().Publish(PelkaConstants::FALL_GAP, this, MessageData(gameObject().parent()));
}
