// A sliding on/off switch: pressing it flips it, the knob slides to its rest position and changes
// colour, and the new state is announced.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

using OnToggleStatusChanged = Event<bool>;

class ButtonToggle : public Component {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;

  GameObject* knob = nullptr;
  GameObject* onPos = nullptr;
  GameObject* offPos = nullptr;
  Color onColor{0.3f, 0.85f, 0.4f, 1};
  Color offColor{0.6f, 0.6f, 0.6f, 1};
  OnToggleStatusChanged onValueChanged;
  bool isToggleOn = true;

  bool isOn() const { return isToggleOn; }
  void SetIsOn(bool value);
  // The switch was pressed (its button on this object, or a pointer down on it).
  void OnPointerDown();

  void Awake() override;
  void OnDestroy() override;
};
