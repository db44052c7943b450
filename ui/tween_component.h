// Shared settings of the tween components: a complete tween description held as scene configuration
// and applied to each tween they make.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace BraceUI {

class TweenComponent : public Component {
 public:
  float duration = 1;
  // `duration` is read as a speed (units per second).
  bool setSpeedBased = false;
  float startDelay = 0;
  // Plays as a "from" tween: from the configured value back to the present one.
  bool playInReverse = false;
  bool setReverseRelative = false;
  std::string id;
  EaseType easeType = EaseType::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoKillOnCompletion = true;
  bool recyclable = false;
  UpdateType updateType = UpdateType::Normal;
  // Ignores the game's time scale.
  bool isIndependentUpdate = false;

  // The last tween made.
  Tween tweener;

 protected:
  // In the library's order: speed-based, relative, id, delay, ease, loops, auto-kill, recyclable,
  // update, from. Punches have no relative setting and pass applyRelative = false.
  void ApplySettings(Tween& tween, bool applyRelative, bool relative) const;
};

}  // namespace BraceUI
