#include "run/drag_correcter.h"

int DragCorrecter::ComputeThreshold(int baseTH, int dpi, int basePPI) {
  if (basePPI <= 0) return baseTH;
  return baseTH * dpi / basePPI;
}

int DragCorrecter::ComputeThreshold(int baseTH, float dpi, int basePPI) {
  if (basePPI <= 0) return baseTH;
  return static_cast<int>(static_cast<float>(baseTH) * dpi) / basePPI;
}

void DragCorrecter::Start() {
  // An unknown density would give a threshold of 0, which turns every touch into a drag.
  dragTH = dpi > 0 ? ComputeThreshold(baseTH, dpi, basePPI) : baseTH;
}
