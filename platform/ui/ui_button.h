// A pressable interface element; the frontend raises onClick when it is tapped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

class UiButton : public Component {
 public:
  Vec2 size{300, 100};
  bool interactable = true;
  Event<> onClick;
  void Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
  }
};
