// Index patterns are worked out once per vertex count and written with an offset: every count and
// offset must give the triangles the shape needs, including counts past what is made up front.
#include "frontend/index_patterns.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace {

using frontend::IndexPatterns;

TEST(IndexPatterns, StripJoinsEachColumnToTheOneBefore) {
  IndexPatterns patterns;
  for (int count : {2, 3, 17, 1500, 5000}) {
    for (int first : {0, 37}) {
      SCOPED_TRACE(testing::Message() << count << " columns from " << first);
      std::vector<int> got(IndexPatterns::StripSize(count));
      patterns.Strip(got.data(), first, count);
      for (int i = 1; i < count; ++i) {
        int up = first + 2 * i, before = up - 2;
        const int want[6] = {before, up, up + 1, before, up + 1, before + 1};
        for (int k = 0; k < 6; ++k) ASSERT_EQ(got[6 * static_cast<size_t>(i - 1) + k], want[k]) << i;
      }
    }
  }
}

TEST(IndexPatterns, AcrossConvexStartsFromBothEndsInTurn) {
  IndexPatterns patterns;
  struct Case {
    int count;
    std::vector<int> want;
  };
  const Case cases[] = {{3, {0, 1, 2}},
                        {4, {0, 1, 3, 1, 2, 3}},
                        {5, {0, 1, 4, 1, 3, 4, 1, 2, 3}},
                        {6, {0, 1, 5, 1, 4, 5, 1, 2, 4, 2, 3, 4}}};
  for (const Case& c : cases) {
    std::vector<int> got(IndexPatterns::AcrossSize(c.count));
    patterns.AcrossConvex(got.data(), 10, c.count);
    for (int& i : got) i -= 10;
    EXPECT_EQ(got, c.want) << c.count;
  }
}

// The triangles of a regular outline must cover its area exactly once, at any size.
TEST(IndexPatterns, AcrossConvexCoversTheOutlineOnce) {
  IndexPatterns patterns;
  for (int count : {7, IndexPatterns::READY_OUTLINE, IndexPatterns::READY_OUTLINE + 1, 300}) {
    std::vector<Vec2> outline;
    for (int i = 0; i < count; ++i) {
      float a = 2 * PI_F * static_cast<float>(i) / static_cast<float>(count);
      outline.push_back({std::cos(a), std::sin(a)});
    }
    std::vector<int> got(IndexPatterns::AcrossSize(count));
    patterns.AcrossConvex(got.data(), 5, count);
    double area = 0;
    for (size_t t = 0; t < got.size(); t += 3) {
      Vec2 a = outline[static_cast<size_t>(got[t] - 5)], b = outline[static_cast<size_t>(got[t + 1] - 5)],
           c = outline[static_cast<size_t>(got[t + 2] - 5)];
      double signedArea = 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
      EXPECT_GT(signedArea, 0) << count << " triangle " << t / 3 << " turns the wrong way or is empty";
      area += signedArea;
    }
    EXPECT_NEAR(area, 0.5 * count * std::sin(2 * M_PI / count), 1e-4) << count;
  }
}

}  // namespace
