/*
 * Subscribes to the tap and swipe gestures while enabled and passes them on unless a gate is
 * closed. A swipe is first reduced to one of four directions by its longer axis, then held back if
 * time is not running at normal speed, unless acceptTutorialInput is set.
 */
#include "run/input_handler.h"

#include <cmath>

#include "platform/engine/engine.h"

void InputHandler::OnEnable() {
  Gestures& gestures = engine().gestures();
  gestures.tapped.Add(this, &InputHandler::HandleTap);
  gestures.swipeEnded.Add(this, &InputHandler::HandleSwipe);
  listening = true;
}

void InputHandler::OnDisable() { StopListening(); }
void InputHandler::OnDestroy() { StopListening(); }

void InputHandler::StopListening() {
  // Both OnDisable and OnDestroy come here, so the second call must find nothing to remove.
  if (!listening) return;
  Gestures& gestures = engine().gestures();
  gestures.tapped.Remove(this, &InputHandler::HandleTap);
  gestures.swipeEnded.Remove(this, &InputHandler::HandleSwipe);
  listening = false;
}

void InputHandler::HandleTap() {
  if (!blockedTap) onTap.Invoke();
}

void InputHandler::HandleSwipe(Vec2 swipe) {
  if (blockedSwipe) return;
  SwipeDirection direction;
  if (std::fabs(swipe.x) > std::fabs(swipe.y)) {
    if (swipe.x > 0) {
      tutorialSwipe.Invoke(SwipeDirection::Right);
      acceptTutorialInput = true;
      direction = SwipeDirection::Right;
    } else {
      direction = SwipeDirection::Left;
    }
  } else {
    // The diagonal counts as vertical.
    direction = swipe.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  }
  if (engine().time().timeScale() != 1.0f && !acceptTutorialInput) return;
  onSwipe.Invoke(direction);
  // The pass is good for one delivered swipe.
  acceptTutorialInput = false;
}
