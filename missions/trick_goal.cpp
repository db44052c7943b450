/*
 * Finds the trick handler, asks it for the controller of the wanted trick and subscribes the
 * tracker there. FindSource must run before Connect, which returns false without a live handler or
 * a matching controller.
 */
#include "missions/trick_goal.h"

#include "missions/stat_tracker.h"
#include "platform/core/game_object.h"
#include "run/trick_controller.h"
#include "run/trick_handler.h"

void TrickGoal::FindSource(GameObject& go) {
  handler = go.GetComponent<TrickHandler>();
  handlerLife = handler ? handler->lifeToken() : LifeToken{};
}

bool TrickGoal::Connect(StatTracker& tracker) {
  if (!handler || handlerLife.expired()) return false;
  // The handler logs when no controller performs this kind of trick.
  TrickController* found = handler->GetTrickController(typeToTrack);
  if (!found) return false;
  // Leaves the former controller first, so the tracker is not counted from two at once.
  if (controller && controller != found && !controllerLife.expired()) Disconnect(tracker);
  controller = found;
  controllerLife = found->lifeToken();
  controller->onTrickFinished.Add(&tracker, stat_counting::EACH_TRICK);
  return true;
}

void TrickGoal::Disconnect(StatTracker& tracker) {
  // An expired controller is not touched, only forgotten.
  if (controller && !controllerLife.expired()) controller->onTrickFinished.Remove(&tracker, stat_counting::EACH_TRICK);
  controller = nullptr;
}
