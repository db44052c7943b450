#include "run/pelka_timer.h"

#include <cmath>

#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

void PelkaTimer::OnEnable() {
  remainingTime = time;
  engine().timers().StartOnce(this, &PelkaTimer::TimeElapsed, time);
  timerActive = true;
}

void PelkaTimer::Update() {
  if (!displayText) return;
  remainingTime = engine().timers().Remaining(this, &PelkaTimer::TimeElapsed);
  if (!timerActive) return;
  displayText->SetInt(static_cast<int>(std::ceil(remainingTime)));
  if (timerImage && time > 0) timerImage->fillAmount = remainingTime / time;
}

void PelkaTimer::OnDisable() {
  // A hidden countdown must not decide anything later on.
  engine().timers().Cancel(this, &PelkaTimer::TimeElapsed);
}

void PelkaTimer::OnDestroy() { engine().timers().CancelAll(this); }

void PelkaTimer::SkipSecond() {
  // After the end there is nothing left to skip; raising the end twice would decide twice.
  if (!timerActive) return;
  Timers& timers = engine().timers();
  // The live figure, not the one shown at the last refresh.
  if (timers.IsRunning(this, &PelkaTimer::TimeElapsed)) {
    remainingTime = timers.Remaining(this, &PelkaTimer::TimeElapsed);
  }
  timers.Cancel(this, &PelkaTimer::TimeElapsed);
  remainingTime = std::ceil(remainingTime) - 1;
  if (remainingTime < 1) {
    TimeElapsed();
    return;
  }
  timers.StartOnce(this, &PelkaTimer::TimeElapsed, remainingTime);
}

void PelkaTimer::TimeElapsed() {
  timerActive = false;
  onTimerElapsed.Invoke();
}
