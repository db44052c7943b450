/*
 * Publishes the spawn request and ends at once, without waiting for a segment.
 */
#include "run/pre_game_setup.h"

#include "platform/engine/engine.h"
#include "platform/core/message_bus.h"
#include "common/pelka_constants.h"

void PreGameSetup::OnExecute() {
  engine().messageBus().Publish(PelkaConstants::SPAWN_SEGMENT);
  EndAction(true);
}
