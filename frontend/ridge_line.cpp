#include "frontend/ridge_line.h"

#include <cmath>

namespace frontend {

namespace {

struct Term {
  double amplitude, frequency, phase;
};
struct Shape {
  double bias;
  Term terms[RidgeLine::MAX_WAVES];
  int count;
};

constexpr Shape MOUNTAINS{0.55, {{0.25, 0.9, 0}, {0.14, 2.3, 1}, {0.06, 5.3, 0}}, 3};
constexpr Shape HILLS{0.5, {{0.3, 0.6, 0}, {0.15, 1.7, 2}, {0, 0, 0}}, 2};

double VariantPhase(int variant) { return static_cast<double>(variant) * 1.7; }

}  // namespace

RidgeLine::RidgeLine(double u, double du, int variant, bool mountains) {
  const Shape& shape = mountains ? MOUNTAINS : HILLS;
  bias = shape.bias;
  double v = VariantPhase(variant);
  for (int k = 0; k < shape.count; ++k) {
    const Term& t = shape.terms[k];
    double angle = u * t.frequency + t.phase + v, step = du * t.frequency;
    // sin(a + s) = 2 cos(s) sin(a) - sin(a - s): one multiply a sample, its error growing only
    // linearly over a screen's few hundred samples.
    waves[k] = {std::sin(angle - step), std::sin(angle), 2 * std::cos(step), t.amplitude};
  }
}

}  // namespace frontend
