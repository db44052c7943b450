// Moves a target's local position with a configured tween.
#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "ui/tween_component.h"

class GameObject;

namespace BraceUI {

class TweenTransformLocalMove : public TweenComponent {
 public:
  GameObject* target = nullptr;
  Vec3 to;
  bool setRelative = false;
  // Whole units only.
  bool snapping = false;
  // Kept for the scenes that set them; nothing reads them.
  bool finishImmediately = false;
  bool debugThis = false;

  Event<> OnStart;
  Event<> OnComplete;

  void DoPlay();
};

}  // namespace BraceUI
