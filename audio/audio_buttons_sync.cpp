#include "audio/audio_buttons_sync.h"

#include "audio/audio_settings_manager.h"
#include "audio/button_toggle.h"

void AudioButtonsSync::SetAudioButtonStatus() {
  AudioSettingsManager* settings = AudioSettingsManager::Instance();
  if (!settings) return;
  // Setting a switch raises its change event, so the settings are written again with the same values.
  if (bgmToggle) bgmToggle->SetIsOn(settings->BgmStatus());
  if (sfxToggle) sfxToggle->SetIsOn(settings->SfxStatus());
}
