// A terrain's samples in view: along a line running left to right they are found by halving, which
// must give the same span as looking at every piece, whatever the window.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/world_renderer.h"

namespace {

using frontend::WorldRenderer;

std::vector<SplineSample> Rising(std::mt19937& rng, int count) {
  std::uniform_real_distribution<float> step(0.05f, 2.0f), height(-3, 3);
  std::vector<SplineSample> samples(static_cast<size_t>(count));
  float x = -10;
  for (SplineSample& s : samples) {
    s.position = {x, height(rng), 0};
    x += step(rng);
  }
  return samples;
}

TEST(SampleSpan, HalvingARisingLineFindsWhatEveryPieceTells) {
  std::mt19937 rng(7);
  for (int count : {0, 1, 2, 3, 40, 300}) {
    std::vector<SplineSample> samples = Rising(rng, count);
    std::vector<std::pair<float, float>> windows = {{-100, 100}, {-100, -50}, {50, 100}, {-3, 4}, {0, 0}};
    // Edges exactly on samples, and windows of random places and widths.
    for (const SplineSample& s : samples) windows.push_back({s.position.x, s.position.x + 1});
    for (const SplineSample& s : samples) windows.push_back({s.position.x - 1, s.position.x});
    std::uniform_real_distribution<float> at(-15, 200), width(0, 40);
    for (int i = 0; i < 200; ++i) {
      float left = at(rng);
      windows.push_back({left, left + width(rng)});
    }
    for (auto [left, right] : windows) {
      auto want = WorldRenderer::SampleSpan(samples, false, left, right);
      auto got = WorldRenderer::SampleSpan(samples, true, left, right);
      if (want.first >= want.second) {
        EXPECT_GE(got.first, got.second) << count << " samples, " << left << ".." << right;
        continue;
      }
      EXPECT_EQ(got, want) << count << " samples, " << left << ".." << right;
    }
  }
}

}  // namespace
