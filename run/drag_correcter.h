// Scales the interface's drag threshold to the screen's pixel density, so a drag feels the same
// length on every phone.
#pragma once

#include "platform/core/component.h"

class DragCorrecter : public Component {
 public:
  int baseTH = 6;
  int basePPI = 220;
  int dragTH = 0;
  // Dots per inch of the screen, given by the frontend; 0 when unknown (the base threshold is kept).
  float dpi = 0;

  void Start() override;

  // (baseTH x dpi) / basePPI in whole pixels.
  static int ComputeThreshold(int baseTH, int dpi, int basePPI);
  // The same with the product truncated after multiplying, for a fractional dpi.
  static int ComputeThreshold(int baseTH, float dpi, int basePPI);
};
