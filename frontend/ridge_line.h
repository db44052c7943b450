// The silhouette of a hill or mountain layer: its height (0..1) along a line, sampled at evenly
// spaced positions with each sine stepped by the angle-addition recurrence instead of evaluated anew.
#pragma once

#include <algorithm>

namespace frontend {

class RidgeLine {
 public:
  static constexpr int MAX_WAVES = 3;

  // Samples at u, u + du, u + 2 du, ...: `variant` shifts the phases, `mountains` picks the
  // sharper silhouette.
  RidgeLine(double u, double du, int variant, bool mountains);
  // The height at the next sample.
  float Next() {
    double h = bias;
    for (Wave& w : waves) {
      h += w.amplitude * w.now;
      double after = w.twiceCos * w.now - w.before;
      w.before = w.now;
      w.now = after;
    }
    return std::clamp(static_cast<float>(h), 0.0f, 1.0f);
  }

 private:
  struct Wave {
    double before, now;  // sin at the previous and the current sample
    double twiceCos;     // 2 cos of the step's angle
    double amplitude;
  };
  Wave waves[MAX_WAVES] = {};  // a silhouette of fewer waves leaves the rest at no amplitude
  double bias = 0;
};

}  // namespace frontend
