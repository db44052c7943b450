// Pauses and resumes the run: time stands still and the pause panel shows. The pause screen's flow
// (pause_screen.h) decides when, from the pause button, the panel's buttons, the back key and focus.
// One modal panel is up at a time: the game does not pause under another panel (the continue offer,
// the results), and the back key answers the panel on top.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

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
  // The back key on another panel: presses its back answer (if it has one). False when none is open.
  bool AnswerOpenPanel();
  // The continue offer or the results, when one of them is up.
  const ModalPanel* OpenPanel() const;
  bool isPaused() const { return paused; }

 private:
  bool paused = false;
};
