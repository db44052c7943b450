#include "audio/play_sound.h"

#include "platform/engine.h"
#include "platform/sound_manager.h"

void PlaySound::OnExecute() {
  engine().sound().PlaySoundAndForget(soundGroupName.value(), volumePercentage.value(), pitch.value(), delay.value());
  EndAction(true);
}
