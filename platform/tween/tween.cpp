/*
 * Implements the tween handle, which holds no tween data itself but finds its record in the owning
 * Tweens service on each call. Settings and controls go through Edit, queries through Read. A
 * handle without an owner, or one whose record no longer resolves, ignores changes and answers
 * queries with a fallback value. Settings return the handle itself, so calls chain even when they
 * had no effect.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/tween/tweens.h"

namespace {

// An empty token was never linked to anything; only a token that once pointed somewhere can expire.
bool IsEmptyToken(const LifeToken& token) {
  // Neither token ordering before the other means they share an owner or are both empty; compared
  // with a default-made token, that means empty.
  LifeToken none;
  return !token.owner_before(none) && !none.owner_before(token);
}

}  // namespace

// The record is used again by Relane after the change, so the change must leave it in place. That
// is why Complete, Kill and Restart call Compact only once Edit has returned.
template <class F>
Tween& Tween::Edit(F&& change) {
  if (owner == nullptr) return *this;
  if (Tweens::Record* r = owner->Resolve(*this)) {
    change(*r);
    owner->Relane(*r);
  }
  return *this;
}

// V is deduced from the fallback alone: a float query must pass 0.0f, as a plain 0 would cut its
// result to an int.
template <class F, class V>
V Tween::Read(F&& read, V fallback) const {
  if (owner == nullptr) return fallback;
  const Tweens::Record* r = owner->Resolve(*this);
  return r != nullptr ? read(*r) : fallback;
}

Tween& Tween::SetEase(EaseType ease) { return SetEase(ease, Ease::DEFAULT_OVERSHOOT, 0); }

Tween& Tween::SetEase(EaseType ease, float overshootOrAmplitude, float period) {
  return Edit([&](Tweens::Record& r) {
    r.ease = ease;
    r.overshoot = overshootOrAmplitude;
    r.period = period;
  });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  return Edit([&](Tweens::Record& r) {
    // -5 becomes ENDLESS, 0 becomes 1 and 3 stays 3.
    r.loops = loops < 0 ? ENDLESS : std::max(loops, 1);
    r.loopType = type;
  });
}

Tween& Tween::SetDelay(float seconds) {
  return Edit([&](Tweens::Record& r) {
    // The comparison also turns NaN into no delay.
    if (!r.started) r.delay = seconds > 0 ? seconds : 0;
  });
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  return Edit([&](Tweens::Record& r) {
    if (!r.started) r.speedBased = speedBased;
  });
}

Tween& Tween::SetRelative(bool relative) {
  return Edit([&](Tweens::Record& r) {
    // Ignored without notice once the start values are fixed, even if the tween has not started
    // yet, so it belongs early in the chain.
    if (!r.started && !r.startValuesSet) r.relative = relative;
  });
}

Tween& Tween::From(bool relative) {
  return Edit([&](Tweens::Record& r) {
    if (r.started || r.startValuesSet || r.kind == Tweens::Kind::Punch) return;
    owner->MakeFrom(r, relative);
  });
}

Tween& Tween::SetSnapping(bool snapping) {
  return Edit([&](Tweens::Record& r) { r.snapping = snapping; });
}

Tween& Tween::SetId(std::string_view id) {
  return Edit([&](Tweens::Record& r) { r.id.assign(id); });
}

Tween& Tween::SetUpdate(bool independent) {
  return Edit([&](Tweens::Record& r) { r.independent = independent; });
}

// Also overwrites the independent flag: SetUpdate(true) followed by SetUpdate(UpdateType::Late)
// leaves the tween on scaled time. The overload above keeps the update type.
Tween& Tween::SetUpdate(UpdateType type, bool independent) {
  return Edit([&](Tweens::Record& r) {
    r.updateType = type;
    r.independent = independent;
  });
}

Tween& Tween::SetAutoKill(bool autoKill) {
  return Edit([&](Tweens::Record& r) { r.autoKill = autoKill; });
}

Tween& Tween::SetRecyclable(bool recyclable) {
  return Edit([&](Tweens::Record& r) { r.recyclable = recyclable; });
}

Tween& Tween::SetLink(LifeToken token) {
  return Edit([&](Tweens::Record& r) {
    // Must be worked out before the token is moved from on the next line. An empty token clears
    // the link, so it is not mistaken for an expired one.
    r.hasLink = !IsEmptyToken(token);
    r.link = std::move(token);
  });
}

Tween& Tween::OnStart(Callback callback) {
  return Edit([&](Tweens::Record& r) { r.onStart = std::move(callback); });
}

Tween& Tween::OnUpdate(Callback callback) {
  return Edit([&](Tweens::Record& r) { r.onUpdate = std::move(callback); });
}

Tween& Tween::OnComplete(Callback callback) {
  return Edit([&](Tweens::Record& r) { r.onComplete = std::move(callback); });
}

void Tween::Complete() {
  Edit([&](Tweens::Record&) { owner->CompleteNow(slot); });
  if (owner != nullptr) owner->Compact();
}

void Tween::Kill(bool complete) {
  Edit([&](Tweens::Record& r) {
    // Completion comes first, while the record is not yet marked as killed by this call.
    if (complete) owner->CompleteNow(slot);
    owner->MarkKilled(r);
  });
  if (owner != nullptr) owner->Compact();
}

void Tween::Pause() {
  Edit([](Tweens::Record& r) { r.paused = true; });
}

void Tween::Play() {
  Edit([](Tweens::Record& r) { r.paused = false; });
}

void Tween::Restart() {
  Edit([&](Tweens::Record& r) { owner->RestartRecord(r); });
  if (owner != nullptr) owner->Compact();
}

bool Tween::IsActive() const {
  return Read([](const Tweens::Record&) { return true; }, false);
}

bool Tween::IsPlaying() const {
  // False during the delay as well, since the tween has not started then.
  return Read([](const Tweens::Record& r) { return r.started && !r.paused && !r.complete; }, false);
}

bool Tween::IsComplete() const {
  return Read([](const Tweens::Record& r) { return r.complete; }, false);
}

int Tween::CompletedLoops() const {
  return Read([](const Tweens::Record& r) { return r.completedLoops; }, 0);
}

float Tween::Duration() const {
  // Before the start, a speed-based tween's duration field still holds a speed. One made with 5
  // units per second reports 0 rather than 5 seconds.
  return Read([](const Tweens::Record& r) { return r.started ? r.loopDuration : (r.speedBased ? 0.0f : r.duration); },
              0.0f);
}

float Tween::Elapsed() const {
  return Read([](const Tweens::Record& r) { return r.position; }, 0.0f);
}
