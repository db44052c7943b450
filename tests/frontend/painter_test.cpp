// The painter batches shapes into few renderer calls; the picture must still come out in the order
// the shapes were asked for, whichever run each shape joins.
#include "frontend/painter.h"

#include <cmath>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr int SIZE = 200;

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~PainterTest() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  SDL_Color At(int x, int y) {
    Uint8 px[4] = {};
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4), 0) << SDL_GetError();
    return {px[0], px[1], px[2], px[3]};
  }
  static bool Near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(PainterTest, LaterShapesCoverEarlierOnesWhateverRunTheyJoin) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  frontend::Painter p(renderer);
  p.Clear({0, 0, 0, 1});
  // Big opaque, see-through over it, a small opaque patch, see-through again, then big opaque.
  p.FillPixels(0, 0, 200, 200, {1, 0, 0, 1});
  p.FillPixels(0, 0, 100, 200, {0, 0, 1, 0.5f});
  p.Rect(20, 20, 40, 40, {0, 1, 0, 1});
  p.Circle({30, 30}, 5, {1, 1, 1, 0.5f});
  p.Triangle({120, 0}, {200, 0}, {200, 80}, {1, 1, 0, 1});
  const Vec2 upper[] = {{110, 150}, {150, 150}, {190, 150}}, lower[] = {{110, 190}, {150, 190}, {190, 190}};
  p.Band(upper, lower, 3, {0, 1, 1, 1});
  p.Flush();

  struct Case {
    int x, y, r, g, b;
    const char* what;
  };
  for (const Case& c : std::vector<Case>{{150, 120, 255, 0, 0, "the first fill alone"},
                                         {80, 120, 128, 0, 128, "half blue over red"},
                                         {22, 22, 0, 255, 0, "the small patch over the blue"},
                                         {30, 30, 128, 255, 128, "half white over the patch"},
                                         {195, 10, 255, 255, 0, "the triangle over the red"},
                                         {130, 170, 0, 255, 255, "both halves of the band"},
                                         {170, 170, 0, 255, 255, "both halves of the band"}}) {
    SCOPED_TRACE(c.what);
    SDL_Color got = At(c.x, c.y);
    EXPECT_TRUE(Near(got, c.r, c.g, c.b)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

}  // namespace
