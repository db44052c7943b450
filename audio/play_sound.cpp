/*
 * Reads its four parameters when the task runs, starts the sound and ends the task in the same
 * call.
 */
#include "audio/play_sound.h"

#include "platform/audio/sound_manager.h"
#include "platform/engine/engine.h"

void PlaySound::OnExecute() {
  engine().sound().PlaySoundAndForget(soundGroupName.value(), volumePercentage.value(), pitch.value(), delay.value());
  EndAction(true);
}
