#include "ui/tween_transform_local_move.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"

namespace BraceUI {

void TweenTransformLocalMove::DoPlay() {
  if (!target) {
    Log::Warn("TweenTransformLocalMove on {}: no target", gameObject().name());
    return;
  }
  tweener = TransformTweens::MoveLocal(engine().tweens(), target->transform(), to, duration, snapping);
  ApplySettings(tweener, true, setRelative);
  // The tween lives as long as the target; the callbacks only while this component does.
  tweener.OnStart([this, life = lifeToken()] {
    if (!life.expired()) OnStart.Invoke();
  });
  tweener.OnComplete([this, life = lifeToken()] {
    if (!life.expired()) OnComplete.Invoke();
  });
}

}  // namespace BraceUI
