// Turns the gesture package's taps and finished swipes into the run's tap and swipe events, with
// gates the run graph (and slow motion) can close.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "run/trick_data.h"

class InputHandler : public Component {
 public:
  Event<> onTap;
  OnSwipe onSwipe;
  // Every rightward swipe, before any gate but the swipe block (the tutorial waits for it).
  OnSwipe tutorialSwipe;
  bool blockedTap = false;
  bool blockedSwipe = false;
  // Lets a rightward swipe through while the game runs slowed or paused.
  bool acceptTutorialInput = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void HandleTap();
  void HandleSwipe(Vec2 swipe);

 private:
  void StopListening();
  bool listening = false;
};
