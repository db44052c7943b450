#include "run/environment_trick.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/message_bus.h"
#include "platform/game_object.h"
#include "run/pelka_constants.h"

void EnvironmentTrick::TriggerEnvironmentalTrick() {
  if (!trickData) {
    Log::Error("EnvironmentTrick on {} has no trick data", gameObject().name());
    return;
  }
  engine().messageBus().Publish(PelkaConstants::GLOBAL_TRICK, this, MessageData::Pointer(trickData));
}
