/*
 * Applies one look by passing calls on to its properties, objects, label and state machines,
 * skipping null entries. Load comes before Show so the shown properties know their level; objects
 * and transitions have separate calls that Show doesn't make.
 */
#include "levelmap/map_icon_state.h"

#include "levelmap/map_icon_property.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/flow/state_machine.h"
#include "platform/ui/ui_text.h"

namespace BraceUI {

void MapIconState::Load(const std::string& levelName) {
  for (MapIconProperty* p : shownProperties)
    if (p) p->Load(levelName);
}

void MapIconState::Show() {
  for (MapIconProperty* p : shownProperties)
    if (p) p->Show();
  // Hiding comes last, so a property in both lists ends up hidden.
  for (MapIconProperty* p : hiddenProperties)
    if (p) p->Hide();
}

void MapIconState::ShowObjects() {
  for (GameObject* o : shownObjects)
    if (o) o->SetActive(true);
}

void MapIconState::HideObjects() {
  for (GameObject* o : hiddenObjects)
    if (o) o->SetActive(false);
}

void MapIconState::PlayTransitionFSM() {
  for (StateMachineHost* fsm : transitionFSM)
    if (fsm) fsm->SendEvent("BEGIN");
}

void MapIconState::CoShow() {
  // The pointer is passed as a parameter, which the coroutine frame copies; a capture would die
  // with the temporary lambda.
  StartCoroutine([](MapIconState* self) -> Coroutine {
    while (!self->onStarted) co_await NextFrame();
    self->Show();
  }(this));
}

void MapIconState::SetLevelNumber(int n) {
  if (levelNumber) levelNumber->SetInt(n);
}

MapIconState* FindMapIconState(const std::vector<MapIconState*>& states, std::string_view stateName) {
  for (MapIconState* s : states)
    if (s && s->stateName == stateName) return s;
  return nullptr;
}

}  // namespace BraceUI
