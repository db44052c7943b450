/*
 * Stops the bus named by the parameter and ends the task in the same call.
 */
#include "audio/stop_sound.h"

#include "platform/audio/sound_manager.h"
#include "platform/engine/engine.h"

void StopSound::OnExecute() {
  engine().sound().StopBus(busName.value());
  EndAction(true);
}
