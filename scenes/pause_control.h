// Pauses and resumes the run from the pause button, the pause panel and the back key. One modal panel
// is up at a time: the game does not pause under another panel, and the back key acts on the top one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include <string>
#include <vector>

class TimeScaleHandler;

class PauseControl : public Component {
 public:
  static constexpr const char* PANEL = "PausePanel";

  // A panel that covers the run (the continue offer, the results), named by its interface element,
  // with the button the back key presses on it (none: the back key does nothing there).
  struct ModalPanel {
    std::string element;
    std::string backButton;
  };

  TimeScaleHandler* timeScale = nullptr;
  std::vector<ModalPanel> otherPanels;

  // True when the game pauses, false when it resumes.
  Event<bool> onPauseChanged;
  // The player leaves the run from the pause menu; raised (resumed) before the run restarts.
  Event<> onLeave;

  void Toggle();
  // Resumes if paused, then raises onLeave.
  void Leave();
  // The back key: resumes a paused game, answers the panel on top, or pauses.
  void Back();
  bool isPaused() const { return paused; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  const ModalPanel* OpenPanel() const;

  bool paused = false;
};
