// Pauses and resumes the run from the pause button, the pause panel and the back key.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class TimeScaleHandler;

class PauseControl : public Component {
 public:
  static constexpr const char* PANEL = "PausePanel";
  TimeScaleHandler* timeScale = nullptr;

  // True when the game pauses, false when it resumes.
  Event<bool> onPauseChanged;
  // The player leaves the run from the pause menu; raised (resumed) before the run restarts.
  Event<> onLeave;

  void Toggle();
  // Resumes if paused, then raises onLeave.
  void Leave();
  bool isPaused() const { return paused; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool paused = false;
};
