/*
 * Moves the player's settings between the preferences and the engine. Load starts from the
 * struct's defaults, Save writes the four fields back, and Apply pushes them to sound, interface
 * animations and camera. Apply does not store anything, so a change needs Save as well to last.
 */
#include "ui/player_settings.h"

#include <algorithm>

#include "platform/audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/view/follow_camera.h"

namespace {

int Percent(const Preferences& prefs, const char* key, int fallback) {
  int v = prefs.GetInt(key, fallback);
  // Replaced, not clamped: a stored music volume of 150 reads as 80, not 100, while 0 is kept.
  return v >= 0 && v <= 100 ? v : fallback;
}

}  // namespace

PlayerSettings PlayerSettings::Load(const Preferences& prefs) {
  PlayerSettings s;
  s.musicVolume = Percent(prefs, MUSIC_VOLUME, s.musicVolume);
  s.sfxVolume = Percent(prefs, SFX_VOLUME, s.sfxVolume);
  s.screenShake = prefs.GetBool(SCREEN_SHAKE, s.screenShake);
  s.reducedMotion = prefs.GetBool(REDUCED_MOTION, s.reducedMotion);
  return s;
}

void PlayerSettings::Save(Preferences& prefs) const {
  prefs.SetInt(MUSIC_VOLUME, musicVolume);
  prefs.SetInt(SFX_VOLUME, sfxVolume);
  prefs.SetBool(SCREEN_SHAKE, screenShake);
  prefs.SetBool(REDUCED_MOTION, reducedMotion);
  prefs.Save();
}

void PlayerSettings::Apply(Engine& engine) const {
  engine.sound().SetMusicVolume(static_cast<float>(musicVolume) / 100.0f);
  engine.sound().SetEffectsVolume(static_cast<float>(sfxVolume) / 100.0f);
  engine.uiElements().instantAnimations = reducedMotion;
  // With no follow camera loaded, the shake setting is passed over.
  if (auto* camera = engine.scenes().FindObjectOfType<FollowCamera>(true))
    camera->shakeScale = screenShake ? 1.0f : 0.0f;
}

// Negative steps lower the volume; 95 and one step up gives 100, not 105.
int PlayerSettings::StepVolume(int percent, int steps) { return std::clamp(percent + steps * VOLUME_STEP, 0, 100); }
