// Pauses and resumes the run: time stands still and the pause panel shows. The pause screen's flow
// (pause_screen.h) decides when, from the pause button, the panel's buttons, the back key and focus.
#pragma once

#include "platform/component.h"

class TimeScaleHandler;

class PauseControl : public Component {
 public:
  static constexpr const char* PANEL = "PausePanel";
  TimeScaleHandler* timeScale = nullptr;

  void Toggle();
  bool isPaused() const { return paused; }


 private:
  bool paused = false;
};
