#include "audio/fire_sound_event.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sound_manager.h"

void FireSoundEvent::OnExecute() {
  engine().sound().FireCustomEvent(soundEvent.value(), agent().transform().position());
  EndAction(true);
}
