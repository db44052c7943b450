#include "ui/tween_animate_int.h"

#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"

namespace BraceUI {

void TweenAnimateInt::DoPlay(int fromValue, int toValue) {
  variable = fromValue;
  to = toValue;
  DoPlay();
}

void TweenAnimateInt::DoPlay() {
  tweener = engine().tweens().To([this] { return variable; }, [this](int v) { variable = v; }, to, duration);
  // The tween writes into this component, so it must not outlive it.
  tweener.SetLink(lifeToken());
  ApplySettings(tweener, true, setRelative);
  // Always attached: listeners are often added right after DoPlay (the count-up texts do).
  tweener.OnStart([this] { onStart.Invoke(); });
  tweener.OnUpdate([this] { onUpdate.Invoke(variable); });
  tweener.OnComplete([this] { onComplete.Invoke(); });
}

}  // namespace BraceUI
