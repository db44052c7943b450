// A two-state on/off switch of the interface with a change notification.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class UiToggle : public Component {
 public:
  bool isOn() const { return on; }
  // Raises onValueChanged, also when the value is unchanged.
  void SetIsOn(bool value) {
    on = value;
    onValueChanged.Invoke(value);
  }
  // The player flips it.
  void Flip() { SetIsOn(!on); }
  Event<bool> onValueChanged;

 private:
  bool on = true;
};
