// Puts the settings screen's switches in the positions of the saved settings.
#pragma once

#include "platform/core/component.h"

class ButtonToggle;

class AudioButtonsSync : public Component {
 public:
  ButtonToggle* bgmToggle = nullptr;
  ButtonToggle* sfxToggle = nullptr;

  void SetAudioButtonStatus();
};
