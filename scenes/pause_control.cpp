#include "scenes/pause_control.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_element.h"
#include "run/time_scale_handler.h"

void PauseControl::OnEnable() { engine().gestures().backPressed.Add(this, &PauseControl::Toggle); }

void PauseControl::OnDisable() { engine().gestures().backPressed.Remove(this, &PauseControl::Toggle); }

void PauseControl::Toggle() {
  UiElement* panel = engine().uiElements().Find(PANEL);
  paused = !paused;
  if (paused) {
    if (timeScale) timeScale->SetTimeScaleTo0();
    if (panel) panel->Show(true);
    onPauseChanged.Invoke(true);
    return;
  }
  if (panel) panel->Hide(true);
  if (timeScale) timeScale->SetTimeScaleTo1();
  onPauseChanged.Invoke(false);
}

void PauseControl::Leave() {
  if (paused) Toggle();
  onLeave.Invoke();
}
