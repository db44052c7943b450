// A handle to one running tween of the Tweens service, with the fluent settings that shape it.
// Handles are cheap values; once the tween is killed and its record reused, the handle does nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/inplace_function.h"
#include "platform/core/life_token.h"
#include "platform/tween/ease.h"

enum class LoopType {
  Restart,      // every loop plays start -> end again
  Yoyo,         // odd loops play backwards
  Incremental,  // every loop continues from where the last ended, adding the same change
};

// Which frame phase drives the tween; the frame loop calls Tweens::Update once per phase.
enum class UpdateType { Normal, Late, Fixed };

class Tweens;

class Tween {
 public:
  using Callback = InplaceFunction<void()>;
  static constexpr int ENDLESS = -1;

  Tween() = default;

  // Settings. Those that decide the start and end values (relative, from, speed-based) only take
  // effect before the tween starts, that is, in the frame it is made or during its delay.
  // The default ease is OutQuad.
  Tween& SetEase(EaseType ease);
  Tween& SetEase(EaseType ease, float overshootOrAmplitude, float period = 0);
  // Total number of plays; ENDLESS (-1) repeats for ever. 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // The duration given at creation is read as units per second of the distance between start and end.
  Tween& SetSpeedBased(bool speedBased = true);
  // The end value is the start value plus the given one (for rotations: the start turned by it).
  Tween& SetRelative(bool relative = true);
  // Plays from the given value back to the current one, jumping to the given value at once;
  // with `relative` the from-value is the current value plus the given one.
  Tween& From(bool relative = false);
  // Rounds every written component to whole units.
  Tween& SetSnapping(bool snapping = true);
  Tween& SetId(std::string_view id);
  // Independent tweens run on unscaled time and keep moving while the game is paused.
  Tween& SetUpdate(bool independent);
  Tween& SetUpdate(UpdateType type, bool independent = false);
  // When set (the default) a completed tween is killed; otherwise it stays until killed or restarted.
  Tween& SetAutoKill(bool autoKill = true);
  // Records are always pooled and reused; the flag is kept for callers that configure it.
  Tween& SetRecyclable(bool recyclable = true);
  // The tween stops silently once this token expires (its target was destroyed).
  Tween& SetLink(LifeToken token);
  Tween& OnStart(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnComplete(Callback callback);

  // Control.
  void Complete();  // jumps to the end (no effect on endless loops) and completes
  void Kill(bool complete = false);
  void Pause();
  void Play();
  void Restart();  // back to the start values of the first loop, delay included

  // State.
  bool IsActive() const;   // not killed
  bool IsPlaying() const;  // active, started, not paused and not complete
  bool IsComplete() const;
  int CompletedLoops() const;
  float Duration() const;  // of one loop; speed-based tweens know it once started
  float Elapsed() const;   // within the current loop

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class Tweens;
  Tween(Tweens* owner, uint32_t slot, uint32_t generation) : owner(owner), slot(slot), generation(generation) {}
  template <class F>
  Tween& Edit(F&& change);
  template <class F, class V>
  V Read(F&& read, V fallback) const;

  Tweens* owner = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;
};
