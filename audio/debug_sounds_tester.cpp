#include "audio/debug_sounds_tester.h"

#include "platform/engine.h"
#include "platform/sound_manager.h"
#include "platform/transform.h"

void DebugSoundsTester::Fire(std::string_view soundEvent) {
  engine().sound().FireCustomEvent(soundEvent, transform().position());
}
