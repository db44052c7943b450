// The silhouette of a hill or mountain layer: its height (0..1) along a line, sampled at evenly
// spaced positions with each sine stepped by the angle-addition recurrence instead of evaluated anew.
#pragma once

#include <algorithm>
#include <cmath>

namespace frontend {

class RidgeLine {
 public:
  // Samples at u, u + du, u + 2 du, ...: `variant` shifts the phases, `mountains` picks the
  // sharper silhouette.
  RidgeLine(double u, double du, int variant, bool mountains) {
    const Shape& shape = mountains ? MOUNTAINS : HILLS;
    bias = shape.bias;
    double v = static_cast<double>(variant) * 1.7;
    for (int k = 0; k < WAVES; ++k) {
      const Term& t = shape.terms[k];
      double angle = u * t.frequency + t.phase + v, step = du * t.frequency;
      // sin(a + s) = 2 cos(s) sin(a) - sin(a - s): one multiply a sample, its error growing only
      // linearly over a screen's few hundred samples.
      waves[k] = {std::sin(angle - step), std::sin(angle), 2 * std::cos(step), t.amplitude};
    }
  }
  // The height at the next sample.
  float Next() {
    double h = bias + Advance(waves[0]) + Advance(waves[1]) + Advance(waves[2]);
    return std::clamp(static_cast<float>(h), 0.0f, 1.0f);
  }

 private:
  static constexpr int WAVES = 3;  // a silhouette of fewer waves leaves the rest at no amplitude
  struct Term {
    double amplitude, frequency, phase;
  };
  struct Shape {
    double bias;
    Term terms[WAVES];
  };
  static constexpr Shape MOUNTAINS{0.55, {{0.25, 0.9, 0}, {0.14, 2.3, 1}, {0.06, 5.3, 0}}};
  static constexpr Shape HILLS{0.5, {{0.3, 0.6, 0}, {0.15, 1.7, 2}, {0, 0, 0}}};

  struct Wave {
    double before, now;  // sin at the previous and the current sample
    double twiceCos;     // 2 cos of the step's angle
    double amplitude;
  };
  // The wave's part of this sample's height, then on to the next sample.
  static double Advance(Wave& w) {
    double part = w.amplitude * w.now, after = w.twiceCos * w.now - w.before;
    w.before = w.now;
    w.now = after;
    return part;
  }

  Wave waves[WAVES];
  double bias = 0;
};

}  // namespace frontend
