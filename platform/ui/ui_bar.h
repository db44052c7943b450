// A progress bar with a maximum and a current value.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class UiBar : public Component {
 public:
  float maxValue = 1;
  float value = 1;
  Vec2 size{300, 24};
  Color fill{1, 0.8f, 0.2f, 1};
  Color back{0, 0, 0, 0.45f};
  float fraction() const { return maxValue > 0 ? value / maxValue : 0; }
};
