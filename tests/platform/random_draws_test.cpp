// The draws a seed gives are fixed formulas: inside their ranges, and (with GCC's library, the
// desktop's) exactly what its distributions give, so desktop runs keep their seeds' runs.
#include "platform/core/random_draws.h"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace {

TEST(RandomDrawsTest, WholeNumbersStayInTheirRangeAndReachBothEnds) {
  struct Case {
    // The last pair spans all 2^64 values, a count that does not fit in 64 bits; {0, 0} has just
    // one.
    int64_t low, high;
  } cases[] = {{0, 0}, {0, 1}, {-3, 3}, {5, 9}, {0, 999999}, {INT64_MIN, INT64_MAX}};
  for (const Case& c : cases) {
    std::mt19937_64 g(42);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
      int64_t v = random_draws::Whole(g, c.low, c.high);
      ASSERT_GE(v, c.low);
      ASSERT_LE(v, c.high);
      low = low || v == c.low;
      high = high || v == c.high;
    }
    // Unsigned subtraction, since the signed difference of the last pair would overflow. -3..3
    // wraps to 6 and counts as small; 2000 draws cannot be expected to hit both ends of 0..999999.
    bool small = static_cast<uint64_t>(c.high) - static_cast<uint64_t>(c.low) < 10;
    EXPECT_TRUE(!small || (low && high)) << c.low << ".." << c.high;
  }
}

TEST(RandomDrawsTest, RealNumbersStayInTheirRange) {
  std::mt19937_64 g(7);
  for (int i = 0; i < 10000; ++i) {
    float unit = random_draws::Unit(g);
    ASSERT_GE(unit, 0.0f);
    ASSERT_LT(unit, 1.0f);
    float v = random_draws::Real(g, -2.5f, 4.0f);
    // Both ends are allowed here, while Unit must stay below 1.
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 4.0f);
  }
}

#ifdef __GLIBCXX__
TEST(RandomDrawsTest, DrawsMatchGccsDistributionsSeedForSeed) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // Both generators must also stay in step: using one raw draw more or less than the library
    // would shift the comparisons that follow.
    std::mt19937_64 ours(seed), theirs(seed);
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(random_draws::Whole(ours, -7, 1000), std::uniform_int_distribution<int>(-7, 1000)(theirs));
      // An upper end of 2^40 takes the draw beyond 32 bits.
      ASSERT_EQ(random_draws::Whole(ours, 0, int64_t{1} << 40),
                std::uniform_int_distribution<int64_t>(0, int64_t{1} << 40)(theirs));
      ASSERT_EQ(random_draws::Real(ours, 0.5f, 3.0f), std::uniform_real_distribution<float>(0.5f, 3.0f)(theirs));
      ASSERT_EQ(random_draws::Unit(ours), std::uniform_real_distribution<float>(0.0f, 1.0f)(theirs));
    }
  }
}
#endif

}  // namespace
