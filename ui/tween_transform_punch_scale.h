// Punches a target's scale (a damped pulse that ends at the original scale) with a configured tween.
#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "ui/tween_component.h"

class GameObject;

namespace BraceUI {

class TweenTransformPunchScale : public TweenComponent {
 public:
  GameObject* target = nullptr;
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;

  Event<> onStart;
  Event<> onComplete;

  void DoPlay();
};

}  // namespace BraceUI
