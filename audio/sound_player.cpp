/*
 * Forwards the group name to the sound manager at a volume of 1.
 */
#include "audio/sound_player.h"

#include "platform/audio/sound_manager.h"
#include "platform/engine/engine.h"

void SoundPlayer::PlaySfx(std::string_view soundGroupName) {
  engine().sound().PlaySoundAndForget(soundGroupName, 1.0f);
}
