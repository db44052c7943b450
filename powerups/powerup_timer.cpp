/*
 * Counts a powerup's remaining seconds down on a bar. StartTimer turns the upgrade level into a
 * duration and schedules Countdown, which lowers the count and the bar together until HideTimer
 * cancels it and hides the display. The level is read once and kept for later starts.
 */
#include "powerups/powerup_timer.h"

#include "platform/core/game_object.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_bar.h"
#include "platform/ui/ui_element.h"
#include "powerups/powerup_upgrade_data.h"
#include "powerups/upgrades_manager.h"

void PowerupTimer::Awake() {
  if (!energyBar) energyBar = GetComponent<UiBar>();
}

void PowerupTimer::Start() {
  if (!levelRead) ReadLevel();
}

void PowerupTimer::OnDestroy() { engine().timers().CancelAll(this); }

// The timer is shown and started in one go, before its Start can run: read the level on first need.
void PowerupTimer::ReadLevel() {
  powerupLevel = UpgradesManager::LevelOf(productId);
  levelRead = true;
}

void PowerupTimer::StartTimer() {
  if (!levelRead) ReadLevel();
  int n = powerupData ? powerupData->DurationForLevel(powerupLevel) : 0;
  seconds = n;
  if (energyBar) {
    energyBar->maxValue = static_cast<float>(n);
    energyBar->value = static_cast<float>(n);
  }
  // No countdown is scheduled without a positive duration, so nothing later would hide a timer
  // already on screen.
  if (n <= 0) {
    HideTimer();
    return;
  }
  engine().timers().StartRepeating(this, &PowerupTimer::Countdown, 1, n);
}

void PowerupTimer::Countdown() {
  if (seconds <= 0) return;
  --seconds;
  if (energyBar) energyBar->value = static_cast<float>(seconds);
  // From 3, the ticks give 2, 1 and 0, and the third one hides the bar.
  if (seconds == 0) HideTimer();
}

void PowerupTimer::HideTimer() {
  engine().timers().Cancel(this, &PowerupTimer::Countdown);
  if (UiElement* element = GetComponent<UiElement>()) {
    element->Hide(true);
    return;
  }
  gameObject().SetActive(false);
}
