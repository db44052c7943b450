// A ridge stepped sample by sample must keep to the sines evaluated at each sample, over more samples
// than the widest screen needs, for both silhouettes, any variant, and steps backwards and forwards.
#include "frontend/ridge_line.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using frontend::RidgeLine;

float Direct(double u, int variant, bool mountains) {
  double v = variant * 1.7;
  double h = mountains
                 ? 0.55 + 0.25 * std::sin(u * 0.9 + v) + 0.14 * std::sin(u * 2.3 + 1 + v) + 0.06 * std::sin(u * 5.3 + v)
                 : 0.5 + 0.3 * std::sin(u * 0.6 + v) + 0.15 * std::sin(u * 1.7 + 2 + v);
  return std::clamp(static_cast<float>(h), 0.0f, 1.0f);
}

TEST(RidgeLine, SteppedHeightsKeepToTheDirectSines) {
  struct Case {
    double u, du;
    int variant;
    bool mountains;
  };
  const Case cases[] = {{0, 0.05, 0, true},   {-3.2, 0.02, 0, true},   {1234.5, 0.3, 0, true}, {7.5, 0.013, 1, false},
                        {-50, 0.2, 3, false}, {90000, 0.04, 2, false}, {12.0, -0.07, 0, true}, {0, 1e-4, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.u << " by " << c.du << (c.mountains ? " mountains" : " hills"));
    RidgeLine ridge(c.u, c.du, c.variant, c.mountains);
    for (int i = 0; i < 2000; ++i) {
      float got = ridge.Next();
      ASSERT_NEAR(got, Direct(c.u + i * c.du, c.variant, c.mountains), 2e-6f) << "sample " << i;
      ASSERT_GE(got, 0.0f);
      ASSERT_LE(got, 1.0f);
    }
  }
}

}  // namespace
