/*
 * Shows a variable's value and can count up to it, with a TweenAnimateInt supplying the steps in
 * between. Awake finds the text and counter and draws the first number; Tween reads the variable
 * afresh, starts the counter and routes its updates to Write. Every use of the counter goes
 * through LiveTweener, since its object may be destroyed first.
 */
#include "worldvars/world_variable_result_int.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_text.h"
#include "ui/tween_animate_int.h"
#include "worldvars/affixed_int_text.h"

namespace BraceUI {

int WorldVariableResultInt::StartValue(int value, float percent) {
  // A value of 250 at 0.25 gives 62.5, so 62; -250 gives -62.
  double from = std::trunc(static_cast<double>(value) * static_cast<double>(percent));
  // NaN fails both range comparisons below, and casting it or an out-of-range double to int is
  // undefined.
  if (std::isnan(from)) return 0;
  if (from > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (from < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(from);
}

void WorldVariableResultInt::Awake() {
  if (!textMesh) textMesh = GetComponent<UiText>();
  if (!tweener) tweener = GetComponent<TweenAnimateInt>();
  // Called for its side effect: it takes the life token now, while the counter is known to exist.
  LiveTweener();
  int value = CurrentValue();
  Write(isTween ? StartValue(value, tweenStartPercent) : value);
}

void WorldVariableResultInt::Start() {
  if (isTweenOnStart) Tween();
}

void WorldVariableResultInt::OnDestroy() {
  TweenAnimateInt* counter = LiveTweener();
  if (!counter) return;
  counter->onUpdate.Remove(this, &WorldVariableResultInt::OnUpdateTweenValue);
  DetachCallback();
}

void WorldVariableResultInt::Tween() {
  int to = CurrentValue();
  TweenAnimateInt* counter = LiveTweener();
  if (!counter) {
    // Nothing to count with: show the end at once rather than a stale number.
    Log::Warn("WorldVariableResultInt {}: no counter", variableName);
    Write(to);
    return;
  }
  counter->DoPlay(StartValue(to, tweenStartPercent), to);
  // Removing first leaves one subscription however often Tween runs.
  counter->onUpdate.Remove(this, &WorldVariableResultInt::OnUpdateTweenValue);
  counter->onUpdate.Add(this, &WorldVariableResultInt::OnUpdateTweenValue);
}

void WorldVariableResultInt::Tween(std::function<void()> callback) {
  TweenAnimateInt* counter = LiveTweener();
  if (!counter) {
    // No count-up will ever complete, so whoever waits for it is told now.
    Tween();
    if (callback) callback();
    return;
  }
  // Drops the previous callback, then attaches the new one before the count-up starts, so an early
  // completion is not missed.
  DetachCallback();
  if (callback) callbackHandle = counter->onComplete.Add(std::move(callback), this);
  Tween();
}

void WorldVariableResultInt::OnUpdateTweenValue(int value) { Write(value); }

int WorldVariableResultInt::CurrentValue() const {
  WorldVariable* variable = engine().worldVariables().Find(variableName);
  return variable ? variable->Value() : 0;
}

void WorldVariableResultInt::Write(int value) { AffixedIntText::Write(textMesh, buffer, prefix, value, suffix); }

void WorldVariableResultInt::DetachCallback() {
  if (callbackHandle == 0) return;
  // The handle is cleared even if the counter has gone, as 0 means nothing is attached.
  if (TweenAnimateInt* counter = LiveTweener()) counter->onComplete.Remove(callbackHandle);
  callbackHandle = 0;
}

TweenAnimateInt* WorldVariableResultInt::LiveTweener() {
  if (tweener != watchedTweener) {
    // Newly configured: take it as alive and watch it from now on.
    watchedTweener = tweener;
    tweenerLife = tweener ? tweener->lifeToken() : LifeToken();
  }
  // The token is asked, not the pointer, which may dangle. Clearing both pointers lets a later
  // counter at the same address be watched afresh.
  if (tweener && tweenerLife.expired()) {
    tweener = nullptr;
    watchedTweener = nullptr;
  }
  return tweener;
}

}  // namespace BraceUI
