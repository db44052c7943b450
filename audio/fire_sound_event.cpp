/*
 * Fires the parameter's event at the agent's position and ends the task in the same call.
 */
#include "audio/fire_sound_event.h"

#include "platform/audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"

void FireSoundEvent::OnExecute() {
  engine().sound().FireCustomEvent(soundEvent.value(), agent().transform().position());
  EndAction(true);
}
