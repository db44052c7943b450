#include "audio/stop_sound.h"

#include "platform/engine/engine.h"
#include "platform/audio/sound_manager.h"

void StopSound::OnExecute() {
  engine().sound().StopBus(busName.value());
  EndAction(true);
}
