// Pause and resume buttons: game time scale 0 or 1 (the physics step is left as it is).
#pragma once

#include "platform/core/component.h"

class TimeScaleHandler : public Component {
 public:
  void SetTimeScaleTo0();
  void SetTimeScaleTo1();
};
