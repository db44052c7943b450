/*
 * Copies the configured fields onto a tween that a subclass has just made, so the subclasses need
 * to add only their own callbacks.
 */
#include "ui/tween_component.h"

namespace BraceUI {

void TweenComponent::ApplySettings(Tween& tween, bool applyRelative, bool relative) const {
  if (setSpeedBased) tween.SetSpeedBased();
  if (applyRelative) tween.SetRelative(relative);
  tween.SetId(id);
  tween.SetDelay(startDelay);
  tween.SetEase(easeType);
  tween.SetLoops(loops, loopType);
  tween.SetAutoKill(autoKillOnCompletion);
  tween.SetRecyclable(recyclable);
  tween.SetUpdate(updateType, isIndependentUpdate);
  // setReverseRelative has no effect unless playInReverse is set.
  if (playInReverse) tween.From(setReverseRelative);
}

}  // namespace BraceUI
