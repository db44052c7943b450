#include "run/pre_game_setup.h"

#include "platform/engine.h"
#include "platform/message_bus.h"
#include "run/pelka_constants.h"

void PreGameSetup::OnExecute() {
  engine().messageBus().Publish(PelkaConstants::SPAWN_SEGMENT);
  EndAction(true);
}
