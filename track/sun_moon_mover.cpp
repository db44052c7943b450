/*
 * Starts one endless linear tween; each incremental loop carries on from where the last ended, so
 * two loops make a full turn without snapping back.
 */
#include "track/sun_moon_mover.h"

#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

void SunMoonMover::Start() {
  TransformTweens::RotateLocal(engine().tweens(), transform(), {0, 0, -180}, HALF_TURN_SECONDS)
      .SetEase(EaseType::Linear)
      .SetLoops(Tween::ENDLESS, LoopType::Incremental)
      .SetUpdate(UpdateType::Fixed);
}
