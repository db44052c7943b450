// The run's interface and camera on windows of every shape: the real "Game" scene drawn offscreen
// at landscape, upright and ultra-wide sizes. Each thing is found where it is drawn by drawing the
// frame with and without it. Set PELKA_LAYOUT_SHOTS to a directory to keep the pictures.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/headless_run.h"
#include "common/pelka_constants.h"
#include "common/shape_renderer.h"
#include "frontend/frame_renderer.h"
#include "frontend/screenshot.h"
#include "missions/mission_display.h"
#include "missions/mission_notification.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "run/result_display_handler.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"

namespace {

// Edges are inclusive pixel indices, so a single pixel at column 7 has left and right both 7 and
// width() gives 1. Where starts from an inside-out box, whose width() and height() are not
// meaningful while it is empty, so ask empty() first.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  // Boxes that share just one column or row count as overlapping: 0..10 meets 10..20, while 0..9
  // and 10..20 stand apart. An empty box overlaps nothing, so a thing that must be on screen needs
  // its own check of empty().
  bool Overlaps(const Box& o) const {
    return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
};

struct WindowShape {
  const char* name;
  int width, height;
  float dpi = 96;
};

const WindowShape SHAPES[] = {{"landscape", 1280, 720}, {"upright", 600, 1000}, {"ultra-wide", 2000, 800}};

class GameLayoutTest : public ::testing::Test {
 protected:
  // The content is declared before the engine, so it is ready when both are handed to Register and
  // is destroyed after the engine. The scene has to be registered before it can be loaded by name.
  GameLayoutTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    game_scene::Register(engine, content);
    scene = &engine.scenes().LoadSceneNow(game_scene::NAME);
  }
  ~GameLayoutTest() override { Close(); }

  // The run moves on only here, in fixed frames of a sixtieth of a second: Steps(30) is half a
  // second. Drawing is separate, so one moment of the run can be drawn at several sizes and
  // compared.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }

  // Draws the scene into a fresh picture of this size.
  void Render(int width, int height, float dpi = 96) {
    // The picture is kept while size and density stay the same, as they do for both drawings in
    // Where. Density is compared too, because it is given to the frame renderer only when that is
    // made.
    if (!surface || surface->w != width || surface->h != height || dpi != frameDpi) {
      Close();
      surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
      renderer = SDL_CreateSoftwareRenderer(surface);
      ASSERT_NE(renderer, nullptr) << SDL_GetError();
      frame = std::make_unique<frontend::FrameRenderer>(renderer);
      frame->SetDpi(dpi);
      frameDpi = dpi;
    }
    frame->Render(engine, width, height);
    // Rows are packed without padding, four bytes to a pixel, which is the layout Where relies on
    // when it computes its index.
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4), 0);
  }

  // Saves what the renderer drew last, not the copy in pixels. After Where that is the picture
  // with the thing hidden, which is why the tests call Render once more before keeping a shot.
  void Keep(const std::string& name) {
    const char* dir = std::getenv("PELKA_LAYOUT_SHOTS");
    if (dir) frontend::Screenshot::Save(renderer, surface->w, surface->h, std::string(dir) + "/" + name + ".png");
  }

  // Where the picture changes when `hide` takes something away (and `show` puts it back).
  template <class Hide, class Show>
  Box Where(const WindowShape& s, Hide hide, Show show) {
    Render(s.width, s.height, s.dpi);
    std::vector<unsigned char> with = pixels;
    // No engine step comes between the two drawings, so the run's own movement does not show up as
    // a difference. The thing is put back before the comparison, leaving the scene as it was for
    // the next measurement.
    hide();
    Render(s.width, s.height, s.dpi);
    show();
    // Starts inside out, so the first differing pixel sets all four edges. If nothing differs,
    // right stays at -1 and the box is empty: the thing was not visible.
    Box b{s.width, s.height, -1, -1};
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        size_t i = (static_cast<size_t>(y) * s.width + x) * 4;
        // The red, green and blue differences are added and alpha is ignored. A sum of 23 is
        // passed over as too faint, 24 counts. The bytes widen to int before the subtraction, so a
        // darker pixel gives a negative number for abs rather than wrapping round.
        if (std::abs(with[i] - pixels[i]) + std::abs(with[i + 1] - pixels[i + 1]) +
                std::abs(with[i + 2] - pixels[i + 2]) <
            24)
          continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    pixels = with;
    return b;
  }
  // Gives the visible part only: pixels covered by something else look the same in both drawings
  // and do not count. A name that is not in the scene fails the test and yields an empty box.
  Box WhereObject(const WindowShape& s, const char* name) {
    GameObject* o = scene->Find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    return Where(
        s, [o] { o->SetActive(false); }, [o] { o->SetActive(true); });
  }
  Box WhereRider(const WindowShape& s) {
    // Only the component that draws her is switched off; the object itself stays active.
    auto* look = scene->Find("Pelka")->GetComponent<ShapeRenderer>();
    return Where(
        s, [look] { look->SetEnabled(false); }, [look] { look->SetEnabled(true); });
  }

  // Rides until the continue offer is up.
  void CrashIntoTheOffer() {
    HeadlessOptions o;
    o.mode = AutopilotMode::NeverJump;
    // The autopilot never jumps, so the ride ends in a crash, and it is allowed no continues
    // because the tests need the offer still standing after the further steps below. The loop
    // gives up after 3600 frames, one minute of the run, so a crash that never comes fails the
    // assertion instead of hanging.
    AttachAutopilot(*scene, o).continuesAllowed = 0;
    for (int i = 0; i < 60 * 60 && !scene->Find(Autopilot::CONTINUE_OFFER); ++i) Steps(1);
    ASSERT_NE(scene->Find(Autopilot::CONTINUE_OFFER), nullptr);
    Steps(30);  // the offer's pop has ended
  }

  void Close() {
    // The order matters: the frame renderer was built on the SDL renderer, which in turn draws
    // into the surface, so each goes before what it uses. Clearing the pointers makes a second
    // call harmless and tells Render to build anew.
    frame.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }

  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<frontend::FrameRenderer> frame;
  float frameDpi = 0;
  std::vector<unsigned char> pixels;
};

TEST_F(GameLayoutTest, HeadsUpDisplayKeepsToTheWindowsCorners) {
  Steps(5);
  for (const WindowShape& s : SHAPES) {
    SCOPED_TRACE(s.name);
    // A fifth of the shorter side serves for both directions, so a long side does not loosen the
    // limit: 144 pixels at 1280 x 720, 120 at 600 x 1000 and 160 at 2000 x 800.
    int corner = std::min(s.width, s.height) / 5;
    Box score = WhereObject(s, "ScoreText"), distance = WhereObject(s, "DistanceText");
    Box coins = WhereObject(s, "CoinsText"), pause = WhereObject(s, "PauseButton");
    Render(s.width, s.height);
    Keep(std::string("hud-") + s.name);
    for (const Box* b : {&score, &distance}) {
      ASSERT_FALSE(b->empty());
      EXPECT_LT(b->left, corner);
      EXPECT_LT(b->bottom, corner);
    }
    ASSERT_FALSE(coins.empty());
    EXPECT_GT(coins.left, s.width / 2) << "coins on the right";
    EXPECT_LT(coins.bottom, corner);
    ASSERT_FALSE(pause.empty());
    // The button must come closer to its corner than the texts do: at 1280 x 720 its right edge
    // lies past 1208 and its top above 72.
    EXPECT_GT(pause.right, s.width - corner / 2);
    EXPECT_LT(pause.top, corner / 2);
    EXPECT_FALSE(pause.Overlaps(coins));
  }
}

TEST_F(GameLayoutTest, UprightWindowFramesTheRiderLarger) {
  Steps(30);
  Box wide = WhereRider(SHAPES[0]), upright = WhereRider(SHAPES[1]);
  Render(SHAPES[1].width, SHAPES[1].height);
  Keep("rider-upright");
  ASSERT_FALSE(upright.empty());
  ASSERT_FALSE(wide.empty());
  // On a 600-point-wide window she was squeezed to 40 pixels to keep the 16:9 frame in view.
  EXPECT_GE(upright.height(), 55);
  // At least seven tenths of her height in the landscape window, written as a product to avoid
  // rounding: if she is 80 pixels tall there, 56 is enough here.
  EXPECT_GE(upright.height() * 10, wide.height() * 7);
  EXPECT_LT(upright.left, SHAPES[1].width / 2) << "room ahead of her";
  // Her whole box must lie in the middle third of the height, between rows 333 and 666 of 1000.
  EXPECT_GT(upright.top, SHAPES[1].height / 3);
  EXPECT_LT(upright.bottom, SHAPES[1].height * 2 / 3);
}

TEST_F(GameLayoutTest, PowerupLabelStandsWhollyInsideTheWindow) {
  Steps(5);
  // The message alone brings up the timer, so no power-up has to be met on the ride. The steps
  // after it let the display answer before it is measured.
  engine.messageBus().Publish(PelkaConstants::POWERUP_ACTIVATED, nullptr, "Magnet");
  Steps(2);
  for (const WindowShape& s : SHAPES) {
    SCOPED_TRACE(s.name);
    Box label = WhereObject(s, "MagnetTimerLabel"), bar = WhereObject(s, "MagnetTimer");
    Render(s.width, s.height);
    Keep(std::string("magnet-") + s.name);
    ASSERT_FALSE(label.empty());
    // Pixels outside the window cannot be found, so a label cut off at the left would show as a
    // box starting at column 0. Free columns before it mean that its first letter is whole.
    EXPECT_GT(label.left, 4) << "the label's first letter is cut off";
    EXPECT_GT(label.width(), 40);
    EXPECT_LT(label.right, bar.right);
  }
}

TEST_F(GameLayoutTest, ContinueOfferLeavesThePauseButtonAndTheRiderInView) {
  CrashIntoTheOffer();
  for (const WindowShape& s : SHAPES) {
    SCOPED_TRACE(s.name);
    Box offer = WhereObject(s, Autopilot::CONTINUE_OFFER);
    Box pause = WhereObject(s, "PauseButton");
    Box rider = WhereRider(s);
    Render(s.width, s.height);
    Keep(std::string("offer-") + s.name);
    ASSERT_FALSE(offer.empty());
    EXPECT_FALSE(offer.Overlaps(pause));
    EXPECT_FALSE(offer.Overlaps(rider));
    EXPECT_GE(offer.left, 0);
    EXPECT_LT(offer.right, s.width);
    EXPECT_LT(offer.bottom, s.height);
  }
}

TEST_F(GameLayoutTest, PausePanelSitsInTheMiddleOfEveryWindow) {
  Steps(5);
  engine.PressButton("PauseButton");
  Steps(30);
  for (const WindowShape& s : SHAPES) {
    SCOPED_TRACE(s.name);
    Box panel = WhereObject(s, "PausePanel");
    Render(s.width, s.height);
    Keep(std::string("pause-") + s.name);
    ASSERT_FALSE(panel.empty());
    // With inclusive edges a panel filling 1280 columns has its middle at (0 + 1279) / 2 = 639,
    // not 640; the tolerance of 3 takes in such rounding.
    EXPECT_NEAR((panel.left + panel.right) / 2, s.width / 2, 3);
    EXPECT_NEAR((panel.top + panel.bottom) / 2, s.height / 2, 3);
    EXPECT_GE(panel.left, 0);
    EXPECT_LT(panel.right, s.width);
  }
}

// A phone held upright: 1170 x 2532 pixels at 460 dots per inch.
// The results' buttons stand wholly on screen on every window, the one beside the panel included.
TEST_F(GameLayoutTest, ResultsButtonsStandInsideEveryWindow) {
  Steps(5);
  // The results are shown directly, without riding to the end of a run. The restart button is an
  // element of its own and has to be shown as well.
  engine.uiElements().Show(ResultDisplayHandler::ELEMENT, true);
  engine.uiElements().Show("RestartButton", true);
  Steps(2);
  for (const WindowShape& s : SHAPES) {
    SCOPED_TRACE(s.name);
    Render(s.width, s.height, s.dpi);
    Keep(std::string("results-") + s.name);
    int found = 0;
    // The list belongs to the frame last drawn, so it is read after Render for each shape.
    for (const frontend::ButtonRect& b : frame->ui().buttons()) {
      if (b.name != "RestartButton" && b.name != "ResultsMenuButton") continue;
      SCOPED_TRACE(b.name);
      ++found;
      EXPECT_GE(b.left, 0);
      // These edges are not inclusive like those of Box: right minus left is the width, so a
      // button flush with the window's side has right equal to s.width.
      EXPECT_LE(b.right, s.width);
      EXPECT_GE(b.top, 0);
      EXPECT_LE(b.bottom, s.height);
    }
    // Without the count a missing button would pass unnoticed, since the loop would simply have
    // nothing to check.
    EXPECT_EQ(found, 2);
  }
}

TEST_F(GameLayoutTest, OnADensePhoneScreenButtonsAreFingerSizedAndTextReadable) {
  constexpr float DPI = 460;
  // About 18.1 pixels to the millimetre, so the score's 2.5 mm come to roughly 45 pixels and a
  // button's 9 mm to roughly 163.
  constexpr float PX_PER_MM = DPI / 25.4f;
  const WindowShape phone{"phone", 1170, 2532, DPI};
  Steps(5);
  Box score = WhereObject(phone, "ScoreText");
  ASSERT_FALSE(score.empty());
  Render(phone.width, phone.height, DPI);
  Keep("phone");
  EXPECT_GE(score.height(), 2.5f * PX_PER_MM) << "the score's digits";
  EXPECT_LT(score.left, phone.width / 5);
  EXPECT_FALSE(frame->ui().buttons().empty());
  for (const frontend::ButtonRect& b : frame->ui().buttons()) {
    SCOPED_TRACE(b.name);
    // The shorter side is measured, so both must be long enough; half a pixel is allowed for
    // rounding.
    EXPECT_GE(std::min(b.right - b.left, b.bottom - b.top), 9 * PX_PER_MM - 0.5f);
  }
}

TEST_F(GameLayoutTest, AWildDensityReportStillLeavesAUsableLayout) {
  // Taken at its word this density would make a 9 mm button about 1772 pixels tall in a window of
  // 720. The test therefore wants every button below a quarter of the height, 180 pixels, and the
  // panel still within the window.
  const WindowShape claimed{"5000 dpi", 1280, 720, 5000};
  Steps(5);
  engine.PressButton("PauseButton");
  Steps(2);
  Box panel = WhereObject(claimed, "PausePanel");
  Render(claimed.width, claimed.height, claimed.dpi);
  Keep("wild-density");
  ASSERT_FALSE(panel.empty());
  EXPECT_GE(panel.top, 0);
  EXPECT_LT(panel.bottom, claimed.height);
  std::vector<frontend::ButtonRect> hits = frame->ui().buttons();
  ASSERT_GE(hits.size(), 3u);
  for (const frontend::ButtonRect& b : hits) {
    SCOPED_TRACE(b.name);
    EXPECT_LT(b.bottom - b.top, claimed.height / 4.0f);
  }
}

TEST_F(GameLayoutTest, MissionNotificationAndListStayInsideAndClearOfTheDisplay) {
  Steps(5);
  // Three power-ups run at once, so the notification has to keep clear of a full set of timers.
  for (const char* powerup : {"Speed", "Float", "Magnet"})
    engine.messageBus().Publish(PelkaConstants::POWERUP_ACTIVATED, nullptr, powerup);
  engine.uiElements().Show(MissionNotification::ELEMENT, true);
  engine.uiElements().Show(MissionDisplay::ELEMENT, true);
  Steps(2);
  for (const WindowShape& s : SHAPES) {
    SCOPED_TRACE(s.name);
    GameObject* notification = nullptr;
    // The notification is known by its element name, whereas WhereObject takes the name of a scene
    // object, so it is looked up among the interface elements and passed to Where directly.
    for (UiElement* e : engine.uiElements().all())
      if (e->elementName == MissionNotification::ELEMENT) notification = &e->gameObject();
    ASSERT_NE(notification, nullptr);
    Box note = Where(
        s, [&] { notification->SetActive(false); }, [&] { notification->SetActive(true); });
    Box list = WhereObject(s, "MissionList");
    Render(s.width, s.height);
    Keep(std::string("missions-") + s.name);
    ASSERT_FALSE(note.empty());
    for (const char* other : {"PauseButton", "ScoreText", "DistanceText", "CoinsText", "GemsText", "PowerupTimers"}) {
      SCOPED_TRACE(other);
      EXPECT_FALSE(note.Overlaps(WhereObject(s, other)));
    }
    ASSERT_FALSE(list.empty());
    EXPECT_GT(list.left, 0) << "the rows' first letters are cut off";
    // The outermost columns must stay free on both sides: at 1280 wide the list may reach column
    // 1278 but not 1279, where a row cut off by the window would end.
    EXPECT_LT(list.right, s.width - 1);
    EXPECT_FALSE(list.Overlaps(WhereRider(s)));
  }
}

}  // namespace
