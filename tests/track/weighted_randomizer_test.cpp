#include "common/weighted_randomizer.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(WeightedRandomizerTest, DrawSelectsByWeightLightestFirst) {
  auto r = WeightedRandomizer<std::string>::From({{"A", 1}, {"B", 3}});
  ASSERT_EQ(r.TotalWeight(), 4);
  struct Case {
    int draw;
    const char* expected;
  };
  for (Case c : {Case{0, "A"}, Case{1, "B"}, Case{2, "B"}, Case{3, "B"}})
    EXPECT_EQ(r.Pick(c.draw), c.expected) << c.draw;
}

TEST(WeightedRandomizerTest, ZeroWeightsAndEmptyTables) {
  // Zero weights sort first and are never reached while some weight is positive.
  auto some = WeightedRandomizer<std::string>::From({{"never", 0}, {"always", 2}});
  for (int r = 0; r < 2; ++r) EXPECT_EQ(some.Pick(r), "always");
  // All zero: the entry last in the sorted order.
  Random rng(3);
  auto none = WeightedRandomizer<std::string>::From({{"a", 0}, {"b", 0}});
  EXPECT_EQ(none.TakeOne(rng), "b");
  EXPECT_FALSE(WeightedRandomizer<std::string>::From({}).TakeOne(rng).has_value());
  // A negative weight counts as 0 rather than shifting every other entry's share.
  auto negative = WeightedRandomizer<std::string>::From({{"bad", -5}, {"good", 1}});
  EXPECT_EQ(negative.TotalWeight(), 1);
  EXPECT_EQ(negative.Pick(0), "good");
}

TEST(WeightedRandomizerTest, SameSeedSamePicks) {
  auto r = WeightedRandomizer<int>::From({{1, 5}, {2, 5}, {3, 5}});
  Random a(42), b(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(r.TakeOne(a), r.TakeOne(b));
}

}  // namespace
