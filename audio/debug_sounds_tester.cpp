/*
 * Sends each test button's event name to the sound manager, at this object's position.
 */
#include "audio/debug_sounds_tester.h"

#include "platform/audio/sound_manager.h"
#include "platform/core/transform.h"
#include "platform/engine/engine.h"

void DebugSoundsTester::Fire(std::string_view soundEvent) {
  engine().sound().FireCustomEvent(soundEvent, transform().position());
}
