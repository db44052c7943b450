/*
 * Hands names straight to the sound manager: a group name to play, but a bus name to stop, which
 * silences the whole bus.
 */
#include "audio/sound_controller.h"

#include "platform/audio/sound_manager.h"
#include "platform/engine/engine.h"

void SoundController::PlaySfx(std::string_view soundGroupName) {
  engine().sound().PlaySoundAndForget(soundGroupName, 1.0f);
}

void SoundController::StopSfx(std::string_view busName) { engine().sound().StopBus(busName); }
