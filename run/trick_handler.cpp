/*
 * Maps each controller's swipe direction to that controller when the component wakes, then starts
 * the mapped trick when a swipe arrives. A swipe counts only while trickEnabled is set and
 * isDoingTrick is clear. This code raises isDoingTrick but leaves clearing it to others.
 */
#include "run/trick_handler.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "run/trick_controller.h"

void TrickHandler::Awake() { MapTricks(); }

void TrickHandler::MapTricks() {
  trickMapper.clear();
  for (TrickController* controller : trickControllers) {
    if (!controller || !controller->trickData) {
      Log::Error("TrickHandler on {}: a trick controller has no trick data", gameObject().name());
      continue;
    }
    SwipeDirection direction = controller->trickData->inputMapping;
    if (trickMapper.contains(direction)) {
      Log::Error("TrickHandler on {}: two tricks are bound to {}", gameObject().name(), SwipeDirectionName(direction));
    }
    // After a clash is logged the assignment still happens, so the later controller in the list
    // takes the direction.
    trickMapper[direction] = controller;
  }
}

void TrickHandler::OnDoTrick(SwipeDirection direction) {
  if (isDoingTrick || !trickEnabled) return;
  auto found = trickMapper.find(direction);
  // A swipe no trick is bound to must not lock out the next swipes.
  if (found == trickMapper.end() || !found->second) return;
  // Both flags are written before the trick starts, so a success reported from inside ExecuteTrick
  // is not wiped out.
  isDoingTrick = true;
  isTrickSuccess = false;
  found->second->ExecuteTrick();
}

void TrickHandler::OnTrickSuccess() { isTrickSuccess = true; }

TrickController* TrickHandler::GetTrickController(TrickType type) const {
  TrickController* result = nullptr;
  for (TrickController* controller : trickControllers) {
    if (controller && controller->trickData && controller->trickData->trickType == type) result = controller;
  }
  if (!result) Log::Error("Controller not found, check your trick datas");
  return result;
}
