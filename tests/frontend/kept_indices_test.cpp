// Indices kept from the frame before must always be the ones a fresh write would give, however the
// batches' runs change from frame to frame.
#include "frontend/kept_indices.h"

#include <vector>

#include <gtest/gtest.h>

#include "frontend/index_patterns.h"

namespace {

using frontend::IndexPatterns;
using frontend::IndexShape;
using frontend::KeptIndices;

// A run of a batch: a quad from `first`, or (`loose`) indices of no shape, `first` repeated `count`
// times.
struct Run {
  int first;
  bool loose = false;
  int count = 6;
};
using Batch = std::vector<Run>;
using Frame = std::vector<Batch>;

// Writes a frame's batches, checking each against its runs written afresh; returns how many runs
// were found in place.
int Draw(KeptIndices& kept, const Frame& frame) {
  kept.StartFrame();
  int found = 0;
  for (const Batch& batch : frame) {
    std::vector<int> want;
    for (const Run& run : batch) {
      if (run.loose) {
        int* to = kept.Loose(static_cast<size_t>(run.count));
        for (int k = 0; k < run.count; ++k) to[k] = run.first;
        want.insert(want.end(), static_cast<size_t>(run.count), run.first);
        continue;
      }
      int quad[6];
      IndexPatterns::Quad(quad, run.first);
      want.insert(want.end(), quad, quad + 6);
      if (int* to = kept.Room(IndexShape::Quad, 4, run.first, 6))
        IndexPatterns::Quad(to, run.first);
      else
        ++found;
    }
    EXPECT_EQ(std::vector<int>(kept.data(), kept.data() + kept.size()), want);
    kept.EndBatch();
  }
  return found;
}

TEST(KeptIndices, KeptRunsAreTheOnesAFreshWriteGives) {
  const Frame quads = {{{0}, {4}, {8}}, {{0}, {4}}};
  struct Case {
    const char* what;
    std::vector<Frame> before;
    Frame frame;
    int found;
  };
  const Case cases[] = {
      {"the same again", {quads, quads}, quads, 5},
      {"one run moved in the middle", {quads}, {{{0}, {5}, {9}}, {{0}, {4}}}, 3},
      {"a run more at the end", {quads}, {{{0}, {4}, {8}, {12}}, {{0}, {4}}}, 5},
      {"a run fewer, then back", {{{{0}, {4}}, {{0}, {4}}}}, quads, 4},
      {"a batch fewer, then back", {quads, {{{0}, {4}, {8}}}}, quads, 5},
      {"loose indices before", {{{{0}, {0, true, 3}, {4}}}}, {{{0}, {4}}}, 1},
      {"loose indices of another length", {{{{0, true, 6}, {4}}}}, {{{0, true, 3}, {4}}}, 0},
      {"a frame that left a batch behind", {{{{0}}, {{7}, {11}}, {{2}}}}, {{{0}}, {{7}, {11}}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeptIndices kept;
    for (const Frame& f : c.before) Draw(kept, f);
    EXPECT_EQ(Draw(kept, c.frame), c.found);
  }
}

}  // namespace
