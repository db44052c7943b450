// Lets touches reach the interface under its object: while it is disabled, no button below it can be
// pressed (by a finger, the mouse, a script or the autopilot).
#pragma once

#include "platform/core/component.h"

class GameObject;

class UiGraphicRaycaster : public Component {
 public:
  // False when `o` or one of its parents has a disabled ray-caster.
  static bool Reaches(const GameObject& o);
};
