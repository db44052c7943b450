/*
 * Keeps one settings object for the app and carries its two switches between the preferences and
 * the sound manager. Awake claims the static slot or removes the duplicate, Start loads the stored
 * values and applies them, and each setter then updates sound, preferences and field together.
 * Callers reach the object through Instance(), which can be null, or through Ensure(), which
 * builds it when needed.
 */
#include "audio/audio_settings_manager.h"

#include "platform/audio/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"

AudioSettingsManager* AudioSettingsManager::Instance() {
  if (instance && instanceLife.expired()) instance = nullptr;
  return instance;
}

AudioSettingsManager& AudioSettingsManager::Ensure(Engine& engine) {
  if (AudioSettingsManager* existing = Instance()) return *existing;
  Scene& scene = engine.scenes().persistentScene();
  scene.BeginBuild();
  GameObject& holder = scene.CreateObject("AudioSettingsManager");
  holder.AddComponent<AudioSettingsManager>();
  scene.EndBuild();
  // Awake must have claimed the slot by the end of the build, or this would dereference null.
  return *Instance();
}

void AudioSettingsManager::Awake() {
  AudioSettingsManager* existing = Instance();
  // The first object keeps the slot and its life token; a later one removes only itself.
  if (existing && existing != this) {
    gameObject().Destroy();
    return;
  }
  instance = this;
  instanceLife = lifeToken();
  if (&gameObject().scene() != &engine().scenes().persistentScene())
    Log::Warn("AudioSettingsManager is not in the persistent scene; it goes with its scene");
}

void AudioSettingsManager::Start() {
  if (Instance() != this) return;
  _bgmStatus = LoadSetting(bgmKey);
  _sfxStatus = LoadSetting(sfxKey);
  ApplySettings();
}

void AudioSettingsManager::OnDestroy() {
  // A duplicate being destroyed must not clear the slot of the object in use.
  if (instance == this) instance = nullptr;
}

bool AudioSettingsManager::LoadSetting(const char* key) {
  Preferences& prefs = engine().preferences();
  if (prefs.HasKey(key)) return prefs.GetBool(key, true);
  // With nothing stored yet the setting counts as on, and that is written back so the key exists
  // from then on.
  prefs.SetBool(key, true);
  return true;
}

void AudioSettingsManager::ApplySettings() {
  SoundManager& sound = engine().sound();
  if (_bgmStatus)
    sound.UnmuteAllPlaylists();
  else
    sound.MuteAllPlaylists();
  // The field means on while the sound manager's flag means muted, hence the negation.
  sound.SetEffectsMuted(!_sfxStatus);
}

void AudioSettingsManager::SetSfxStatus(bool value) {
  engine().sound().SetEffectsMuted(!value);
  engine().preferences().SetBool(sfxKey, value);
  _sfxStatus = value;
}

void AudioSettingsManager::SetBgmStatus(bool value) {
  if (value)
    engine().sound().UnmuteAllPlaylists();
  else
    engine().sound().MuteAllPlaylists();
  engine().preferences().SetBool(bgmKey, value);
  _bgmStatus = value;
}
