/*
 * Passes each switch's value on to the settings object, looked up anew on every call because it
 * may not exist.
 */
#include "audio/audio_buttons.h"

#include "audio/audio_settings_manager.h"

void AudioButtons::ToggleSfx(bool value) {
  if (AudioSettingsManager* settings = AudioSettingsManager::Instance()) settings->SetSfxStatus(value);
}

void AudioButtons::ToggleBgm(bool value) {
  if (AudioSettingsManager* settings = AudioSettingsManager::Instance()) settings->SetBgmStatus(value);
}
