#include "scenes/pause_control.h"

#include "platform/engine.h"
#include "platform/ui_element.h"
#include "run/time_scale_handler.h"

void PauseControl::Toggle() {
  UiElement* panel = engine().uiElements().Find(PANEL);
  paused = !paused;
  if (paused) {
    if (timeScale) timeScale->SetTimeScaleTo0();
    // Paused while away: coming back keeps the game stopped.
    if (!engine().hasFocus()) engine().SetResumeTimeScale(0);
    if (panel) panel->Show(true);
    return;
  }
  if (panel) panel->Hide(true);
  if (timeScale) timeScale->SetTimeScaleTo1();
}
