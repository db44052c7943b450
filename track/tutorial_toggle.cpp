/*
 * Mirrors the stored tutorial preference in a switch: showing the panel sets the switch from the
 * preference, and flipping it writes the preference back.
 */
#include "track/tutorial_toggle.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/ui/ui_toggle.h"
#include "track/tutorial_tasks.h"

void TutorialToggle::onShow() {
  initVal = engine().preferences().GetInt(TutorialChecker::TUTORIAL_KEY, 0);
  // The stored number is inverted: 1 means off, and other values show as on, the same test
  // TutorialChecker makes.
  if (buttonToggle) buttonToggle->SetIsOn(initVal != 1);
}

void TutorialToggle::ToggleTutorial() {
  if (!buttonToggle) return;
  if (buttonToggle->isOn()) {
    Log::Info("tutorial is on");
    engine().preferences().SetInt(TutorialChecker::TUTORIAL_KEY, 0);
    return;
  }
  Log::Info("tutorial is off");
  engine().preferences().SetInt(TutorialChecker::TUTORIAL_KEY, 1);
}
