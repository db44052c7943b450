#include "audio/stop_sound.h"

#include "platform/engine.h"
#include "platform/sound_manager.h"

void StopSound::OnExecute() {
  engine().sound().StopBus(busName.value());
  EndAction(true);
}
