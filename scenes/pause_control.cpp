/*
 * Switches the run between paused and resumed, keeping the time scale, the pause panel and the
 * listeners in step. Other modal panels are looked up by element name on each request, so they
 * block a new pause only while they are really showing.
 */
#include "scenes/pause_control.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_element.h"
#include "run/time_scale_handler.h"

// The first match in `otherPanels` order is returned. Visibility alone is not enough: an element
// can count as visible while its object is destroyed or inactive.
const PauseControl::ModalPanel* PauseControl::OpenPanel() const {
  for (const ModalPanel& panel : otherPanels) {
    const UiElement* element = engine().uiElements().Find(panel.element);
    if (element && element->isVisible() && !element->gameObject().isDestroyed() &&
        element->gameObject().activeInHierarchy())
      return &panel;
  }
  return nullptr;
}

// Returns true even when the panel has no back button, so the caller treats the key as used and
// does not pause as well.
bool PauseControl::AnswerOpenPanel() {
  const ModalPanel* open = OpenPanel();
  if (!open) return false;
  if (!open->backButton.empty()) engine().PressButton(open->backButton);
  return true;
}

void PauseControl::Toggle() {
  // A pause under the continue offer or the results would stack one panel on another.
  if (!paused && OpenPanel()) return;
  UiElement* panel = engine().uiElements().Find(PANEL);
  // Flipped before the event is raised, so listeners that ask isPaused() already get the new
  // state. The guard above never blocks resuming.
  paused = !paused;
  if (paused) {
    if (timeScale) timeScale->SetTimeScaleTo0();
    // Paused while away: coming back keeps the game stopped.
    if (!engine().hasFocus()) engine().SetResumeTimeScale(0);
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
