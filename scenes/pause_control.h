// Pauses and resumes the run from the pause button, the pause panel and the back key.
#pragma once

#include "platform/core/component.h"

class TimeScaleHandler;

class PauseControl : public Component {
 public:
  static constexpr const char* PANEL = "PausePanel";
  TimeScaleHandler* timeScale = nullptr;

  void Toggle();
  bool isPaused() const { return paused; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool paused = false;
};
