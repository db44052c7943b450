// Connects the settings screen's switches to the audio settings.
#pragma once

#include "platform/core/component.h"

class AudioButtons : public Component {
 public:
  // Do nothing while no settings object exists.
  void ToggleSfx(bool value);
  void ToggleBgm(bool value);
};
