/*
 * Checks how a base drag threshold is scaled by the ratio of the screen density to a base density,
 * first as a bare calculation and then through a component whose density is either set or left
 * unknown.
 */
#include "run/drag_correcter.h"

#include <gtest/gtest.h>

#include "run_fixture.h"

namespace {

TEST(DragCorrecterThreshold, ScalesWithScreenDensity) {
  struct Case {
    int dpi;
    int threshold;
  };
  // The result is 6 * dpi / 220 rounded down: 326 gives 8.89 -> 8, and 36 gives 0.98 -> 0, so a
  // threshold of zero is possible.
  const Case cases[] = {{160, 4}, {220, 6}, {440, 12}, {326, 8}, {36, 0}};
  for (const Case& c : cases) EXPECT_EQ(DragCorrecter::ComputeThreshold(6, c.dpi, 220), c.threshold) << c.dpi;
}

TEST(DragCorrecterThreshold, TruncatesTheProductOfAFractionalDensity) {
  // 6 x 403.5 = 2421 -> 11; truncating the density first would give 2418 -> 10.
  EXPECT_EQ(DragCorrecter::ComputeThreshold(6, 403.5f, 220), 11);
  EXPECT_EQ(DragCorrecter::ComputeThreshold(6, 440, 0), 6) << "no base density: keep the base threshold";
}

class DragCorrecterTest : public RunFixture {};

TEST_F(DragCorrecterTest, StartComputesFromTheGivenDensity) {
  scene->BeginBuild();
  auto* known = Make("known").AddComponent<DragCorrecter>();
  known->dpi = 440;
  auto* unknown = Make("unknown").AddComponent<DragCorrecter>();
  scene->EndBuild();
  Steps(1);
  EXPECT_EQ(known->dragTH, 12);
  EXPECT_EQ(unknown->dragTH, 6) << "an unknown density keeps the base threshold";
}

}  // namespace
