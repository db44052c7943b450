/*
 * Builds a punch tween on the target's transform, applies the shared settings and relays its start
 * and completion as events.
 */
#include "ui/tween_transform_punch_scale.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"

namespace BraceUI {

void TweenTransformPunchScale::DoPlay() {
  if (!target) {
    Log::Warn("TweenTransformPunchScale on {}: no target", gameObject().name());
    return;
  }
  tweener = TransformTweens::PunchScale(engine().tweens(), target->transform(), punch, duration, vibrato, elasticity);
  ApplySettings(tweener, false, false);
  // The life token is tested before any member is touched, because the callback may run after this
  // component is gone.
  tweener.OnStart([this, life = lifeToken()] {
    if (!life.expired()) onStart.Invoke();
  });
  tweener.OnComplete([this, life = lifeToken()] {
    if (!life.expired()) onComplete.Invoke();
  });
}

}  // namespace BraceUI
