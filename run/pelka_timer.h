// An on-screen countdown in whole seconds, with a fill image, that can be cut short a second at a time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class UiText;
class UiImage;

class PelkaTimer : public Component {
 public:
  // Optional: without it the countdown still runs but nothing on screen is refreshed.
  UiText* displayText = nullptr;
  // Countdown length in seconds (positive; the timer package starts nothing of zero length).
  float time = 5;
  Event<> onTimerElapsed;
  UiImage* timerImage = nullptr;
  bool timerActive = false;
  float remainingTime = 0;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shown number of seconds drops by one at once; below one second the countdown ends now.
  void SkipSecond();
  void TimeElapsed();
};
