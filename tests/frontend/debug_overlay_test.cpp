// The debug overlay in a software renderer: F12 opens and closes it, it is drawn over the frame,
// and the pointer is the panel's over the panel and the game's elsewhere.
#include "frontend/debug_overlay.h"

#include <gtest/gtest.h>

#include "debug/debug_options.h"
#include "platform/debug/debug_panel.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"

namespace {

constexpr int WIDTH = 640, HEIGHT = 360;

SDL_Event Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return e;
}

SDL_Event Pointer(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

class DebugOverlayTest : public ::testing::Test {
 protected:
  DebugOverlayTest() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    overlay = std::make_unique<frontend::DebugOverlay>(engine, renderer);
    DebugOptions::Current(engine);
  }
  ~DebugOverlayTest() override {
    overlay.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // A black frame with the overlay over it.
  void Frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    overlay->Draw(WIDTH, HEIGHT, 1.0f / 60);
  }
  int LitPixels(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        if (p[0] + p[1] + p[2] > 30) ++lit;
      }
    return lit;
  }

  Engine engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<frontend::DebugOverlay> overlay;
};

TEST_F(DebugOverlayTest, F12OpensAndClosesThePanelAndNothingIsDrawnWhileClosed) {
  Frame();
  EXPECT_EQ(LitPixels(0, 0, WIDTH, HEIGHT), 0);
  EXPECT_TRUE(overlay->Handle(Key(SDLK_F12)));
  EXPECT_TRUE(engine.debugPanel().isOpen());
  Frame();
  // Whole in the first frame after opening; the window sits in the top left corner, with its numbers, buttons and text.
  EXPECT_GT(LitPixels(0, 0, WIDTH / 2, HEIGHT), 20000);
  EXPECT_EQ(LitPixels(WIDTH - 40, HEIGHT - 40, WIDTH, HEIGHT), 0);
  SDL_Event repeat = Key(SDLK_F12);
  repeat.key.repeat = 1;
  EXPECT_TRUE(overlay->Handle(repeat));
  EXPECT_TRUE(engine.debugPanel().isOpen());
  EXPECT_TRUE(overlay->Handle(Key(SDLK_F12)));
  EXPECT_FALSE(engine.debugPanel().isOpen());
  Frame();
  EXPECT_EQ(LitPixels(0, 0, WIDTH, HEIGHT), 0);
}

TEST_F(DebugOverlayTest, ThePointerOverThePanelIsThePanelsAndElsewhereTheGames) {
  EXPECT_FALSE(overlay->Handle(Pointer(SDL_MOUSEBUTTONDOWN, 40, 40))) << "a closed panel takes nothing";
  EXPECT_FALSE(overlay->Handle(Pointer(SDL_MOUSEBUTTONUP, 40, 40)));
  overlay->Handle(Key(SDLK_F12));
  Frame();
  overlay->Handle(Pointer(SDL_MOUSEMOTION, 40, 40));
  Frame();
  EXPECT_TRUE(overlay->Handle(Pointer(SDL_MOUSEBUTTONDOWN, 40, 40)));
  Frame();
  EXPECT_TRUE(overlay->Handle(Pointer(SDL_MOUSEBUTTONUP, 40, 40)));
  Frame();
  overlay->Handle(Pointer(SDL_MOUSEMOTION, WIDTH - 10, HEIGHT - 10));
  Frame();
  EXPECT_FALSE(overlay->Handle(Pointer(SDL_MOUSEBUTTONDOWN, WIDTH - 10, HEIGHT - 10)));
  Frame();
  EXPECT_FALSE(overlay->Handle(Pointer(SDL_MOUSEBUTTONUP, WIDTH - 10, HEIGHT - 10)));
}

// Where the panel's own layout puts its parts (pixels, at its font): the "+" beside Stars, and the
// AddCoins button.
constexpr int STARS_PLUS_X = 151, STARS_PLUS_Y = 60;
constexpr int ADD_COINS_X = 133, ADD_COINS_Y = 260;

TEST_F(DebugOverlayTest, ClicksOnThePanelEditItsNumbersAndRunItsCommands) {
  overlay->Handle(Key(SDLK_F12));
  Frame();
  auto click = [this](int x, int y) {
    overlay->Handle(Pointer(SDL_MOUSEMOTION, x, y));
    Frame();
    EXPECT_TRUE(overlay->Handle(Pointer(SDL_MOUSEBUTTONDOWN, x, y)));
    Frame();
    EXPECT_TRUE(overlay->Handle(Pointer(SDL_MOUSEBUTTONUP, x, y)));
    Frame();
  };
  click(STARS_PLUS_X, STARS_PLUS_Y);
  click(STARS_PLUS_X, STARS_PLUS_Y);
  EXPECT_EQ(DebugOptions::Current(engine).Stars(), 2);
  engine.store().SetFunds("coins", 5);
  click(ADD_COINS_X, ADD_COINS_Y);
  EXPECT_EQ(engine.store().GetFunds("coins"), 105);
  EXPECT_EQ(engine.debugPanel().lastOutcome(), "AddCoins: done");
}

}  // namespace
