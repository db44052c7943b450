// The painter batches shapes into few renderer calls; the picture must still come out in the order
// the shapes were asked for, whichever run each shape joins.
#include "frontend/painter.h"

#include <algorithm>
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

  struct Case {
    int x, y, r, g, b;
    const char* what;
  };
  void ExpectPixels(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SDL_Color got = At(c.x, c.y);
      EXPECT_TRUE(Near(got, c.r, c.g, c.b)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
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

  ExpectPixels({{150, 120, 255, 0, 0, "the first fill alone"},
                {80, 120, 128, 0, 128, "half blue over red"},
                {22, 22, 0, 255, 0, "the small patch over the blue"},
                {30, 30, 128, 255, 128, "half white over the patch"},
                {195, 10, 255, 255, 0, "the triangle over the red"},
                {130, 170, 0, 255, 255, "both halves of the band"},
                {170, 170, 0, 255, 255, "both halves of the band"}});
}

// A graphics card gets the same areas in other triangles (wide pieces under a ridge, outlines filled
// across): they must still cover what the shape covers and nothing else.
TEST_F(PainterTest, ShapesBuiltForAGraphicsCardCoverTheSameArea) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  frontend::Painter p(renderer);
  p.BuildAs(false);
  p.Clear({0, 0, 0, 1});
  // A ridge from (0,60) down to (40,100) and up to (100,50), solid down to y 140 (pixels, y down).
  const Vec2 ridge[] = {{0, 60}, {20, 80}, {40, 100}, {60, 70}, {80, 60}, {100, 50}};
  p.SetTransform({1, 0, 0, -1, 0, 0});  // local y up, as the world's
  Vec2 flipped[6];
  for (int i = 0; i < 6; ++i) flipped[i] = {ridge[i].x, -ridge[i].y};
  p.Skyline(flipped, 6, -140, {1, 0, 0, 1});
  p.SetTransform({});
  p.Circle({150, 150}, 30, {0, 1, 0, 1});
  p.RoundedRect(110, 10, 150, 50, 10, {0, 0, 1, 1});
  p.Flush();

  ExpectPixels({{10, 75, 255, 0, 0, "under the ridge's first step"},
                {40, 104, 255, 0, 0, "under its lowest point"},
                {90, 60, 255, 0, 0, "under the last step"},
                {50, 135, 255, 0, 0, "just above the base"},
                {50, 145, 0, 0, 0, "below the base"},
                {40, 92, 0, 0, 0, "above the lowest point"},
                {90, 45, 0, 0, 0, "above the last step"},
                {150, 150, 0, 255, 0, "the circle's middle"},
                {150, 124, 0, 255, 0, "inside its rim"},
                {172, 172, 0, 0, 0, "outside its rim"},
                {130, 30, 0, 0, 255, "the rounded box's middle"},
                {148, 30, 0, 0, 255, "inside its side"},
                {111, 11, 0, 0, 0, "outside its rounded corner"}});
}

// Colours are lit, clamped and rounded half up to bytes, each channel on its own.
TEST_F(PainterTest, ColoursRoundHalfUpAfterLightAndClamp) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  struct Case {
    float light, r, g, b;
    int wantR, wantG, wantB;
  };
  const Case cases[] = {{1, 0.5f, 0.2f, 1, 128, 51, 255},
                        {1, -0.1f, 1.3f, 0.998f, 0, 255, 254},
                        {1, 0.9999f, 0.0019f, 0.002f, 255, 0, 1},
                        {0.5f, 1, 0.4f, 0, 128, 51, 0},
                        {0.25f, 2, 1, 0.5f, 128, 64, 32}};
  for (const Case& c : cases) {
    frontend::Painter p(renderer);
    p.Clear({0, 0, 0, 1});
    p.SetLight(c.light);
    p.FillPixels(0, 0, 10, 10, {c.r, c.g, c.b, 1});
    p.Flush();
    SDL_Color got = At(5, 5);
    EXPECT_EQ(got.r, c.wantR) << c.light << " " << c.r;
    EXPECT_EQ(got.g, c.wantG) << c.light << " " << c.g;
    EXPECT_EQ(got.b, c.wantB) << c.light << " " << c.b;
  }
}

// A strip of quads must fill exactly the pixels its quads one by one fill, built for either
// renderer, opaque or see-through, with quads small or (scaled up) big enough for a run of their own.
TEST_F(PainterTest, AQuadStripFillsWhatItsQuadsFill) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  struct Case {
    bool asSoftware;
    float scale, alpha;
  };
  const Case cases[] = {{true, 1, 1}, {false, 1, 1}, {false, 1, 0.6f}, {false, 3, 1}, {true, 3, 0.6f}};
  auto picture = [&](const Case& c, bool strip) {
    frontend::Painter p(renderer);
    p.BuildAs(c.asSoftware);
    p.Clear({0, 0, 0, 1});
    p.Circle({60, 60}, 40, {0, 0, 1, 0.5f});  // a see-through run before it
    p.SetTransform({c.scale, 0.2f * c.scale, -0.1f * c.scale, c.scale, 100, 100});
    constexpr int N = 12;
    Vec2 outer[N + 1], inner[N + 1];
    for (int i = 0; i <= N; ++i) {
      float a = (-90.0f + 180.0f * static_cast<float>(i) / N) * DEG2RAD;
      outer[i] = {std::cos(a) * 60, std::sin(a) * 60};
      inner[i] = {std::cos(a) * 21, std::sin(a) * 60};
    }
    Color colour{1, 0.8f, 0.2f, c.alpha};
    if (strip)
      p.QuadStrip(outer, inner, N + 1, colour);
    else
      for (int i = 1; i <= N; ++i) p.Quad(outer[i - 1], outer[i], inner[i], inner[i - 1], colour);
    p.Flush();
    const auto* px = static_cast<const Uint8*>(surface->pixels);
    std::vector<Uint8> got(px, px + static_cast<size_t>(surface->pitch) * SIZE);
    // The same runs and triangles too, so the strip is batched as its quads are.
    got.push_back(static_cast<Uint8>(p.geometryCalls()));
    got.push_back(static_cast<Uint8>(p.trianglesSent()));
    return got;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "software " << c.asSoftware << ", scale " << c.scale << ", alpha " << c.alpha);
    std::vector<Uint8> quads = picture(c, false), strip = picture(c, true);
    EXPECT_TRUE(quads == strip);
    EXPECT_NE(std::count(quads.begin(), quads.end(), Uint8{0}), static_cast<long>(quads.size())) << "nothing drawn";
  }
}

// A painter that drew other frames before keeps their triangles' indices where the layout stands: the
// picture after any earlier frames must be the one a new painter draws, built for either renderer.
TEST_F(PainterTest, AFrameDrawsTheSameWhateverFramesCameBefore) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  ASSERT_NE(white, nullptr) << SDL_GetError();
  const Uint32 texel = 0xFFFFFFFF;
  SDL_UpdateTexture(white, nullptr, &texel, 4);
  // A frame: a ridge, discs (how many and how big by `look`), a see-through run, text-like loose
  // triangles, then shapes of every kind of run.
  auto frame = [&](frontend::Painter& p, int look) {
    p.Clear({0, 0, 0, 1});
    Vec2 ridge[9];
    for (int i = 0; i < 9; ++i) ridge[i] = {static_cast<float>(i * 25), 40 + 15 * std::sin(0.7f * static_cast<float>(i + look))};
    p.Skyline(ridge, 9 - look % 3, 150, {0.2f, 0.6f, 0.3f, 1});
    for (int k = 0; k < 2 + look % 4; ++k)
      p.Circle({30.0f + 35.0f * static_cast<float>(k), 100}, 6.0f + 9.0f * static_cast<float>((k + look) % 3),
               {1, 0.9f, 0.2f, 1});
    p.RadialGlow({150, 60}, 20.0f + 10.0f * static_cast<float>(look % 2), {1, 1, 1, 0.6f}, {1, 1, 1, 0});
    // Text-like triangles of their own indices; what follows joins their run on a graphics card.
    SDL_Vertex v[4] = {{{10, 190}, {255, 0, 0, 255}, {0.5f, 0.5f}},
                       {{60, 150}, {255, 0, 0, 255}, {0.5f, 0.5f}},
                       {{90, 195}, {255, 0, 0, 255}, {0.5f, 0.5f}},
                       {{30, 199}, {255, 0, 0, 255}, {0.5f, 0.5f}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    p.Textured(white, v, 4, idx, look % 2 ? 6 : 3);
    if (look % 2) p.Arc({100, 170}, 10, 18, 0, 270, {0, 1, 1, 0.7f});
    Vec2 outline[5] = {{120, 120}, {160, 115}, {175, 140}, {150, 165}, {118, 150}};
    p.Polygon(outline, 5 - look % 2, {0.6f, 0.2f, 0.9f, 1});
    p.Triangle({5, 5}, {40.0f + static_cast<float>(look), 5}, {5, 30}, {1, 1, 1, 1});
    p.Quad({170, 170}, {195, 170}, {195, 195}, {170, 195}, {0, 0, 1, 0.5f});
    p.Pie({60, 140}, 15, 0, 120.0f + 60.0f * static_cast<float>(look % 2), {1, 0.5f, 0, 1});
    p.Star({180, 20}, 15, 6, 4 + look % 2, 0, {1, 1, 0, 1});
    const Vec2 upper[] = {{0, 160}, {50, 165}, {100, 160}}, lower[] = {{0, 175}, {50, 180}, {100, 175}};
    p.Band(upper, lower, 3 - (look == 3), {0.5f, 0.3f, 0.1f, 1});
    p.FillPixels(100, 100, 120.0f + static_cast<float>(look), 110, {1, 0, 1, 1});
    p.Flush();
  };
  auto picture = [&] {
    const auto* px = static_cast<const Uint8*>(surface->pixels);
    return std::vector<Uint8>(px, px + static_cast<size_t>(surface->pitch) * SIZE);
  };
  // Frames drawn before the last one: the same, growing, shrinking, changing in the middle.
  const std::vector<int> orders[] = {{0, 0}, {1, 1, 1}, {0, 1}, {1, 0}, {2, 3, 2}, {3, 2, 1, 0, 3}, {0, 3, 0}};
  for (bool asSoftware : {false, true}) {
    for (const std::vector<int>& order : orders) {
      SCOPED_TRACE(testing::Message() << "software " << asSoftware << ", last look " << order.back());
      frontend::Painter fresh(renderer);
      fresh.SetSolidTexel(white, {0.5f, 0.5f});
      fresh.BuildAs(asSoftware);
      frame(fresh, order.back());
      std::vector<Uint8> want = picture();
      frontend::Painter kept(renderer);
      kept.SetSolidTexel(white, {0.5f, 0.5f});
      kept.BuildAs(asSoftware);
      for (int look : order) frame(kept, look);
      EXPECT_TRUE(picture() == want);
    }
  }
  SDL_DestroyTexture(white);
}

}  // namespace
