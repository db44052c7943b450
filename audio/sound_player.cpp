#include "audio/sound_player.h"

#include "platform/engine.h"
#include "platform/sound_manager.h"

void SoundPlayer::PlaySfx(std::string_view soundGroupName) { engine().sound().PlaySoundAndForget(soundGroupName, 1.0f); }
