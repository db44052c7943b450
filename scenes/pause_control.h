// Pauses and resumes the run from the pause button, the pause panel and the back key. One modal panel
// is up at a time: the game does not pause under another panel, and the back key acts on the top one.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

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

  void Toggle();
  // The back key: resumes a paused game, answers the panel on top, or pauses.
  void Back();
  bool isPaused() const { return paused; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  const ModalPanel* OpenPanel() const;

  bool paused = false;
};
