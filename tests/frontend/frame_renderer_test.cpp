/*
 * Draws small hand-built scenes off screen and checks the pixels that come out, from sky, fog,
 * terrain and shapes to the interface and lights. A test builds its objects, calls Render and then
 * samples Pixel or counts colours with CountNear. World positions are turned into pixels by
 * ToPixel, and interface positions are worked out by hand at three units to a pixel. The
 * kept-drawing tests compare whole pictures from two renderers instead. Changes made to a scene
 * show only in the next Render, so each is followed by a new one before sampling.
 */
#include "frontend/frame_renderer.h"

#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/ui_textures.h"
#include "frontend/palette.h"
#include "offscreen_fixture.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_bar.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_material.h"
#include "platform/ui/ui_text.h"
#include "platform/view/light.h"
#include "platform/view/render_settings.h"

namespace {

using frontend::palette::RIDER_JACKET;

// Six of 255 levels, to allow for rounding and blending.
constexpr float TOLERANCE = 6.0f / 255.0f;

class FrameRendererTest : public OffscreenFixture {
 protected:
  // Ground at y = 0 from -30 to -2 and from 2 to 30 (a gap between), the rider on it, a camera.
  void BuildTrack() {
    scene->BeginBuild();
    MakeGround(-30, -2, 0, "left");
    MakeGround(2, 30, 0, "right");
    MakeRider({-6, 0, 0});
    MakeCamera({0, 2}, 6);
    scene->EndBuild();
    // Gives the new objects one update before the first picture is taken.
    engine.Step(1 / 60.0f);
  }
};

TEST_F(FrameRendererTest, PictureIsNotBlankAndTheSkyTopTakesTheAmbientSkyColour) {
  BuildTrack();
  engine.renderSettings().ambientSkyColor = Color::FromRgb(0xC03070);
  Render();
  EXPECT_TRUE(Near(Pixel(WIDTH / 2, 0), Color::FromRgb(0xC03070), TOLERANCE));
  int distinct = 0;
  // A colour no pixel can have, so the first sample counts as a change.
  Color last{-1, -1, -1, 1};
  for (int y = 0; y < HEIGHT; y += 7) {
    Color c = Pixel(WIDTH / 3, y);
    // Counts changes between neighbouring samples down one column, not different colours: a run of
    // blue, white, blue would count as 3.
    if (!Near(c, last, 1.0f / 255)) ++distinct;
    last = c;
  }
  EXPECT_GT(distinct, 10);

  engine.renderSettings().ambientSkyColor = Color::FromRgb(0x103050);
  Render();
  EXPECT_TRUE(Near(Pixel(5, 0), Color::FromRgb(0x103050), TOLERANCE));
}

TEST_F(FrameRendererTest, FogColoursTheHorizonOnlyWhenFogIsOn) {
  BuildTrack();
  RenderSettings& rs = engine.renderSettings();
  // Sky and equator get the same blue, so a difference in red at the horizon can only come from
  // the fog.
  rs.ambientSkyColor = Color::FromRgb(0x2040A0);
  rs.ambientEquatorColor = Color::FromRgb(0x2040A0);
  rs.fogColor = Color::FromRgb(0xF0A020);
  rs.fog = true;
  Render();
  Color fogged = Pixel(WIDTH - 2, static_cast<int>(HEIGHT * 0.62f));
  rs.fog = false;
  Render();
  Color clear = Pixel(WIDTH - 2, static_cast<int>(HEIGHT * 0.62f));
  EXPECT_GT(fogged.r, clear.r + 0.2f);
}

TEST_F(FrameRendererTest, RiderIsDrawnInHerColoursWhereSheStands) {
  BuildTrack();
  Render();
  Vec2 feet = ToPixel({-6, 0});
  // The scale belongs to the view last drawn, so it is read after Render.
  float unit = Frame().lastWorldView().pixelsPerUnit;
  // The search box reaches one unit to either side of the feet and 2.2 units up. Pixels of jacket
  // colour must lie inside it, with fewer than 5 allowed in the whole area to its left.
  int x0 = static_cast<int>(feet.x - unit), x1 = static_cast<int>(feet.x + unit);
  int y0 = static_cast<int>(feet.y - 2.2f * unit), y1 = static_cast<int>(feet.y);
  EXPECT_GT(CountNear(RIDER_JACKET, TOLERANCE, x0, y0, x1, y1), 40);
  EXPECT_LT(CountNear(RIDER_JACKET, TOLERANCE, 0, 0, x0 - 5, HEIGHT), 5);
}

TEST_F(FrameRendererTest, InactiveRiderIsNotDrawn) {
  BuildTrack();
  scene->Find("Pelka")->SetActive(false);
  Render();
  EXPECT_EQ(CountNear(RIDER_JACKET, TOLERANCE), 0);
}

TEST_F(FrameRendererTest, TerrainFillsBelowEachPathAndTheGapStaysOpen) {
  BuildTrack();
  Render();
  Vec2 underLeft = ToPixel({-10, -3});
  // The ground stops at x = -2 and starts again at 2, so x = 0 is in the middle of the gap, at the
  // same depth as the brown probe on the left.
  Vec2 underGap = ToPixel({0, -3});
  Vec2 grass = ToPixel({-10, -0.15f});
  EXPECT_TRUE(
      Near(Pixel(static_cast<int>(underLeft.x), static_cast<int>(underLeft.y)), Color::FromRgb(0x8B4513), 0.12f));
  EXPECT_TRUE(Near(Pixel(static_cast<int>(grass.x), static_cast<int>(grass.y)), Color::FromRgb(0x20C020), 0.15f));
  EXPECT_FALSE(
      Near(Pixel(static_cast<int>(underGap.x), static_cast<int>(underGap.y)), Color::FromRgb(0x8B4513), 0.12f));
}

TEST_F(FrameRendererTest, ShapesFollowSortingOrder) {
  BuildTrack();
  scene->BeginBuild();
  // The front box is created first on purpose: drawing in order of creation would put the magenta
  // one on top, and only sorting by order gives the expected picture.
  for (int order : {20, 0}) {
    GameObject& box = scene->CreateObject(order ? "front" : "back");
    box.transform().SetPosition({-6, 0, 0});
    auto* look = box.AddComponent<ShapeRenderer>();
    look->kind = ShapeKind::Particle;
    look->size = {3, 3};
    look->color = order ? Color::FromRgb(0x0000FF) : Color::FromRgb(0xFF00FF);
    look->sortingOrder = order;
  }
  scene->EndBuild();
  Render();
  // The front glint is pale blue; were the magenta one on top, red would be full.
  Vec2 centre = ToPixel({-6, 1.5f});
  Color seen = Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_LT(seen.r, 0.8f);
  EXPECT_GT(seen.b, 0.9f);
}

TEST_F(FrameRendererTest, EveryShapeKindDrawsARecognisablePicture) {
  scene->BeginBuild();
  MakeCamera({0, 1}, 3);
  GameObject& holder = scene->CreateObject("shape");
  auto* look = holder.AddComponent<ShapeRenderer>();
  look->size = {1.5f, 1.5f};
  scene->EndBuild();
  engine.Step(1 / 60.0f);
  look->kind = ShapeKind::None;
  Render();
  // The scene without a shape is the baseline against which the later pictures are compared.
  std::vector<unsigned char> empty = pixels;
  // Walks the enum by number from Rider to Flag, so the kinds between them must stay consecutive,
  // and a kind placed after Flag would not be drawn here.
  for (int k = static_cast<int>(ShapeKind::Rider); k <= static_cast<int>(ShapeKind::Flag); ++k) {
    auto kind = static_cast<ShapeKind>(k);
    SCOPED_TRACE(k);
    look->kind = kind;
    look->centred = kind == ShapeKind::Gap;
    Render();
    int changed = 0;
    // Counts a pixel once if its red, green or blue differs; the fourth byte of each pixel is
    // alpha and is left out.
    for (size_t i = 0; i < pixels.size(); i += 4)
      changed += (pixels[i] != empty[i] || pixels[i + 1] != empty[i + 1] || pixels[i + 2] != empty[i + 2]) ? 1 : 0;
    EXPECT_GT(changed, 300);
  }
}

TEST_F(FrameRendererTest, DeckIsPlanksOnPostsWithoutGroundBelow) {
  scene->BeginBuild();
  GameObject& deck = MakeGround(-10, 10, 2, "deck");
  deck.GetComponent<TerrainRenderer>()->deck = true;
  MakeCamera({0, 1}, 4);
  scene->EndBuild();
  engine.Step(1 / 60.0f);
  Render();
  // Probes below the deck, where ordinary ground would show its brown fill.
  Vec2 below = ToPixel({-0.5f, -1.5f});  // between two posts
  EXPECT_FALSE(Near(Pixel(static_cast<int>(below.x), static_cast<int>(below.y)), Color::FromRgb(0x8B4513), 0.12f));
  EXPECT_GT(CountNear(frontend::palette::PLANK, TOLERANCE), 500);
  EXPECT_GT(CountNear(frontend::palette::PLANK_DARK, TOLERANCE), 200);
}

// The sky and the layers behind a see-through layer show through it; an opaque one hides them.
TEST_F(FrameRendererTest, OnlyOpaqueSceneLayersHideWhatIsBehindThem) {
  scene->BeginBuild();
  MakeCamera({0, 2}, 6);
  // Adds a wide layer with its own sorting order and returns its renderer, so that the test can
  // change the colour later.
  auto layer = [&](ShapeKind kind, float y, float height, Color c, int order) {
    GameObject& o = scene->CreateObject("layer");
    o.transform().SetPosition({0, y, 0});
    auto* look = o.AddComponent<ShapeRenderer>();
    look->kind = kind;
    look->size = {40, height};
    look->color = c;
    look->sortingOrder = order;
    return look;
  };
  ShapeRenderer* mountains = layer(ShapeKind::MountainLayer, 0, 4, Color{1, 0, 0, 1}, -30);
  layer(ShapeKind::HillLayer, -3, 1, Color{0, 0, 1, 0.5f}, -20);
  scene->EndBuild();
  engine.Step(1 / 60.0f);
  RenderSettings& rs = engine.renderSettings();
  // With all three ambient colours white and the fog off, the backdrop is one flat colour and the
  // blends can be worked out exactly.
  rs.ambientSkyColor = rs.ambientEquatorColor = rs.ambientGroundColor = Color{1, 1, 1, 1};
  rs.fog = false;
  Render();
  Vec2 underBoth = ToPixel({0, -3.5f}), underMountains = ToPixel({0, -1});
  EXPECT_TRUE(Near(Pixel(static_cast<int>(underMountains.x), static_cast<int>(underMountains.y)), Color{1, 0, 0, 1},
                   TOLERANCE));
  // Half blue over opaque red gives (0.5, 0, 0.5). No white may show through, since the mountains
  // cover it fully.
  EXPECT_TRUE(
      Near(Pixel(static_cast<int>(underBoth.x), static_cast<int>(underBoth.y)), Color{0.5f, 0, 0.5f, 1}, TOLERANCE));
  mountains->color.a = 0.5f;
  Render();
  EXPECT_TRUE(Near(Pixel(static_cast<int>(underMountains.x), static_cast<int>(underMountains.y)),
                   Color{1, 0.5f, 0.5f, 1}, TOLERANCE));
  // The mountains at half over white give (1, 0.5, 0.5), and half blue over that gives (0.5, 0.25,
  // 0.75). Leaving out the sky behind a layer that has turned see-through would darken this.
  EXPECT_TRUE(Near(Pixel(static_cast<int>(underBoth.x), static_cast<int>(underBoth.y)), Color{0.5f, 0.25f, 0.75f, 1},
                   TOLERANCE));
}

class InterfaceDrawingTest : public FrameRendererTest {};

TEST_F(InterfaceDrawingTest, ImagesAndTextsUnderACanvasAreDrawnOverTheWorld) {
  BuildTrack();
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  GameObject& panel = scene->CreateObject("Panel", &canvas);
  // Canvas units start in the centre with y upwards, pixels at the top left with y downwards. So
  // (-600, 300) becomes 200 pixels left and 100 up, at (120, 80).
  panel.transform().SetLocalPosition({-600, 300, 0});
  auto* image = panel.AddComponent<UiImage>();
  image->size = {200, 100};
  image->color = Color::FromRgb(0x00FFFF);
  GameObject& label = scene->CreateObject("Label", &canvas);
  label.transform().SetLocalPosition({400, -300, 0});
  auto* text = label.AddComponent<UiText>();
  text->SetText("SCORE 12345");
  text->fontSize = 120;
  text->color = Color::FromRgb(0xFFFF00);
  scene->EndBuild();
  Render();
  // 1920 x 1080 fitted into 640 x 360: a third of a unit per pixel.
  EXPECT_TRUE(Near(Pixel(320 - 200, 180 - 100), Color::FromRgb(0x00FFFF), TOLERANCE));
  // Without a font there is no text to find, so only the image is checked then.
  if (Frame().hasText()) {
    EXPECT_GT(CountNear(Color::FromRgb(0xFFFF00), 0.1f, 320 + 40, 180 + 60, 640, 180 + 140), 50);
  }
}

TEST_F(InterfaceDrawingTest, ARichLabelShowsItsNewTextAfterItChanges) {
  BuildTrack();
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  auto* text = scene->CreateObject("Label", &canvas).AddComponent<UiText>();
  text->fontSize = 160;
  scene->EndBuild();
  if (!Frame().hasText()) GTEST_SKIP() << "no font on this machine";
  const Color red = Color::FromRgb(0xFF0000), green = Color::FromRgb(0x00FF00);
  text->SetText("<color=#FF0000>MMMM</color>");
  Render();
  Render();  // a second frame draws the label it already knows
  EXPECT_GT(CountNear(red, 0.1f), 200);
  text->SetText("<color=#00FF00>MMMM</color>");
  Render();
  // No red at all may remain: a label kept from the old text would still show it.
  EXPECT_EQ(CountNear(red, 0.1f), 0);
  EXPECT_GT(CountNear(green, 0.1f), 200);
}

// The interface keeps what each object drew and puts it back while nothing it follows changed: after
// every change, a renderer that drew the frames before draws the same picture as one drawing it first.
class KeptDrawingTest : public InterfaceDrawingTest {
 protected:
  void CheckEveryChange(bool software);
};

// Applies the cases in turn to one scene without undoing them, so each starts from the state the
// last one left. A warm renderer lives through all of them, while a fresh one is made for each
// case. Their pictures must match byte for byte.
void KeptDrawingTest::CheckEveryChange(bool software) {
  BuildTrack();
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  UiElement* element = &MakeElement(canvas, "Panel");
  GameObject& panel = element->gameObject();
  auto* back = panel.AddComponent<UiImage>();
  back->size = {700, 400};
  back->shape = ImageShape::RoundedRect;
  // See-through, so the label after them can join their batch.
  back->color = Color{0.1f, 0.2f, 0.5f, 0.9f};
  GameObject& coin = scene->CreateObject("Coin", &panel);
  coin.transform().SetLocalPosition({-200, 50, 0});
  auto* icon = coin.AddComponent<UiImage>();
  icon->size = {120, 120};
  icon->icon = "coin";
  icon->color = Color{1, 1, 1, 0.9f};
  GameObject& label = scene->CreateObject("Label", &panel);
  label.transform().SetLocalPosition({100, 50, 0});
  auto* text = label.AddComponent<UiText>();
  text->SetText("1234");
  text->fontSize = 100;
  GameObject& meter = scene->CreateObject("Meter", &panel);
  meter.transform().SetLocalPosition({0, -120, 0});
  auto* bar = meter.AddComponent<UiBar>();
  bar->value = 0.5f;
  GameObject& button = scene->CreateObject("Button", &canvas);
  button.transform().SetLocalPosition({600, -350, 0});
  auto* press = button.AddComponent<UiButton>();
  press->size = {200, 120};
  scene->EndBuild();

  struct Case {
    const char* what;
    std::function<void()> change;
    // Cases that give no size use the full window, which is how the case after the resized one
    // goes back to it.
    int width = WIDTH, height = HEIGHT;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"an object moved", [&] { coin.transform().SetLocalPosition({-220, 40, 0}); }},
      {"its parent moved", [&] { panel.transform().SetLocalPosition({30, -20, 0}); }},
      {"recoloured", [&] { back->color = Color{0.5f, 0.1f, 0.2f, 0.9f}; }},
      {"an icon's tint", [&] { icon->color = Color{1, 0.5f, 0.5f, 0.9f}; }},
      {"the text, same length", [&] { text->SetText("4321"); }},
      {"the text's colour", [&] { text->color = Color::FromRgb(0x00FF00); }},
      {"a bar's value", [&] { bar->value = 0.8f; }},
      {"a fill amount", [&] { back->fillAmount = 0.6f; }},
      {"a button's size", [&] { press->size = {260, 140}; }},
      {"the window resized", [] {}, 480, 300},
      {"back to the full window", [] {}},
      {"faded part way",
       [&] {
         // Stepping only 0.05 seconds catches the element in the middle of its fade.
         element->Hide();
         engine.Step(0.05f);
       }},
      {"shown again",
       [&] {
         element->Show(true);
         engine.Step(1 / 60.0f);
       }},
      {"an image switched off", [&] { icon->SetEnabled(false); }},
      {"hidden", [&] { label.SetActive(false); }},
      {"shown", [&] {
         // Undoes the two cases before it together, so label and icon come back in the same frame.
         label.SetActive(true);
         icon->SetEnabled(true);
       }},
  };
  auto picture = [&](frontend::FrameRenderer& r, int width, int height) {
    // Chooses the kind of batches before each drawing, for the warm and the fresh renderer alike.
    r.BuildAs(software);
    // The target is cleared first because a smaller window covers only part of it, and what lies
    // outside must not be left from the picture before.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    r.Render(engine, width, height);
    // Reads the full 640 x 360 target whatever size was drawn, so that pictures of different sizes
    // can be compared.
    std::vector<unsigned char> out(static_cast<size_t>(WIDTH * HEIGHT * 4));
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), WIDTH * 4), 0);
    return out;
  };
  frontend::FrameRenderer warm(renderer);
  std::vector<unsigned char> before = picture(warm, WIDTH, HEIGHT);
  for (const Case& c : cases) {
    c.change();
    std::vector<unsigned char> drawn = picture(warm, c.width, c.height);
    // The next frame is drawn from what this one kept.
    EXPECT_TRUE(drawn == picture(warm, c.width, c.height)) << c.what << ", the frame after";
    frontend::FrameRenderer fresh(renderer);
    EXPECT_TRUE(drawn == picture(fresh, c.width, c.height)) << c.what << (software ? " (software)" : "");
    if (std::string_view(c.what) != "nothing") {
      // A change has to alter the picture, or two equal pictures would prove nothing about it. The
      // first case is exempt because it changes nothing.
      EXPECT_FALSE(drawn == before) << c.what << " shows";
    }
    before = drawn;
  }
}

// Batched both ways: a graphics card's batches put text and shapes in one run, the software
// renderer's keep them apart.
TEST_F(KeptDrawingTest, WhatIsKeptFollowsEveryChangeInSoftwareBatches) { CheckEveryChange(true); }
TEST_F(KeptDrawingTest, WhatIsKeptFollowsEveryChangeInGraphicsCardBatches) { CheckEveryChange(false); }

TEST_F(InterfaceDrawingTest, HiddenElementsAndInactiveObjectsAreNotDrawn) {
  BuildTrack();
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  UiElement* element = &MakeElement(canvas, "Shown");
  GameObject& shown = element->gameObject();
  // The image sits on a child, so hiding the element has to reach the objects below it.
  GameObject& child = scene->CreateObject("Child", &shown);
  auto* image = child.AddComponent<UiImage>();
  image->size = {300, 300};
  image->color = Color::FromRgb(0xFF0000);
  GameObject& off = scene->CreateObject("Off", &canvas);
  off.transform().SetLocalPosition({600, 0, 0});
  auto* offImage = off.AddComponent<UiImage>();
  offImage->size = {300, 300};
  offImage->color = Color::FromRgb(0x00FF00);
  off.SetActive(false);
  scene->EndBuild();
  Render();
  EXPECT_GT(CountNear(Color::FromRgb(0xFF0000), TOLERANCE), 1000);
  EXPECT_EQ(CountNear(Color::FromRgb(0x00FF00), TOLERANCE), 0);
  element->Hide();
  engine.Step(0.05f);  // part way: faded
  Render();
  // Partly faded red blends with the scene behind it and no longer matches full red.
  EXPECT_EQ(CountNear(Color::FromRgb(0xFF0000), TOLERANCE), 0);
  engine.Step(0.5f);
  Render();
  // With the fade over, the centre is searched with the wide tolerance of 0.3, so a faint
  // remainder of red would be found too.
  EXPECT_EQ(CountNear(Color::FromRgb(0xFF0000), 0.3f, 320 - 40, 180 - 40, 320 + 40, 180 + 40), 0);
}

TEST_F(InterfaceDrawingTest, AStripedTextureMovesWithItsOffsetAndRepeats) {
  BuildTrack();
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  GameObject& band = scene->CreateObject("Band", &canvas);
  auto* image = band.AddComponent<UiImage>();
  image->size = {1800, 300};
  image->color = Color::FromRgb(0x0000FF);
  auto* material = band.AddComponent<UiMaterial>();
  material->texture = ui_textures::STRIPES;
  scene->EndBuild();
  // Draws the band at the given offset and returns, for each pixel of the middle row, whether it
  // differs from the plain blue.
  auto row = [&](float offset) {
    material->mainTextureOffset = {offset, 0};
    Render();
    std::vector<bool> light;
    for (int x = 0; x < WIDTH; ++x) light.push_back(!Near(Pixel(x, HEIGHT / 2), Color::FromRgb(0x0000FF), 0.05f));
    return light;
  };
  std::vector<bool> still = row(0), moved = row(1.0f / 24), wrapped = row(1);
  // A twenty-fourth of the 1800-unit texture is 75 units, 25 pixels at a third of a unit a pixel.
  int bands = 0, followed = 0, same = 0, compared = 0;
  // The band is 600 pixels wide, from 20 to 620. Keeping 60 pixels from either side leaves 520 to
  // compare, and x - 25 is still on the band at the left end.
  for (int x = 60; x < WIDTH - 60; ++x) {
    ++compared;
    bands += still[static_cast<size_t>(x)] ? 1 : 0;
    // An offset to the right in the texture moves the stripes left on screen, so the pixel at x is
    // looked for at x - 25.
    followed += still[static_cast<size_t>(x)] == moved[static_cast<size_t>(x - 25)] ? 1 : 0;
    same += still[static_cast<size_t>(x)] == wrapped[static_cast<size_t>(x)] ? 1 : 0;
  }
  // Light stripes must take between a quarter and three quarters of the row, 130 to 390 of 520
  // pixels. A plain band would match itself at every offset and pass the checks below.
  EXPECT_GT(bands, compared / 4);
  EXPECT_LT(bands, compared * 3 / 4);
  // Up to 11 mismatches are allowed, for pixels at the edges of stripes.
  EXPECT_GT(followed, compared - 12);
  // An offset of 1 is one whole texture, so the picture has to come round to where it began.
  EXPECT_GT(same, compared - 4);
}

TEST_F(InterfaceDrawingTest, ButtonsAreFoundWhereTheyWereDrawn) {
  BuildTrack();
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  GameObject& pause = scene->CreateObject("PauseButton", &canvas);
  pause.transform().SetLocalPosition({840, 420, 0});
  pause.AddComponent<UiButton>()->size = {120, 120};
  GameObject& covered = scene->CreateObject("Under", &canvas);
  covered.AddComponent<UiButton>()->size = {400, 400};
  GameObject& over = scene->CreateObject("Over", &canvas);
  over.AddComponent<UiButton>()->size = {100, 100};
  scene->EndBuild();
  // Hit testing works from where buttons were last drawn, so a frame has to be rendered first.
  Render();
  // The position (840, 420) divided by three is 280 pixels right of the centre and 140 above it.
  const frontend::ButtonRect* hit = Frame().ui().HitTest({320 + 280, 180 - 140});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, "PauseButton");
  ASSERT_NE(Frame().ui().HitTest({320, 180}), nullptr);
  // Both buttons cover the centre, and the one created later lies on top and takes the hit.
  EXPECT_EQ(Frame().ui().HitTest({320, 180})->name, "Over");
  // At 60 pixels from the centre the point is outside the small button, which reaches about 17,
  // but inside the large one, which reaches about 67.
  EXPECT_EQ(Frame().ui().HitTest({320 + 60, 180})->name, "Under");
  EXPECT_EQ(Frame().ui().HitTest({10, 350}), nullptr);
}

TEST_F(InterfaceDrawingTest, AnchoredImagesKeepToTheirCornerOfTheSafeArea) {
  BuildTrack();
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  GameObject& corner = scene->CreateObject("Corner", &canvas);
  corner.transform().SetLocalPosition({-60, -60, 0});  // from the top-right corner
  corner.AddComponent<UiAnchor>()->anchor = {1, 1};
  auto* image = corner.AddComponent<UiImage>();
  image->size = {60, 60};
  image->color = Color::FromRgb(0xFF00FF);
  scene->EndBuild();
  // 640 x 360 is 1920 x 1080 units: the square spans 10 to 30 pixels in from the corner.
  Render();
  Color magenta = Color::FromRgb(0xFF00FF);
  EXPECT_TRUE(Near(Pixel(WIDTH - 20, 20), magenta, TOLERANCE));
  EXPECT_FALSE(Near(Pixel(WIDTH - 5, 5), magenta, TOLERANCE));
  // A notch of 40 pixels on the right and 30 at the top moves it in by as much.
  Frame().SetSafeInsets({0, 30, 40, 0});
  Render();
  EXPECT_FALSE(Near(Pixel(WIDTH - 20, 20), magenta, TOLERANCE));
  // The centre of the square was at 20 pixels from either edge; 40 more from the right and 30 more
  // from the top make it 60 and 50.
  EXPECT_TRUE(Near(Pixel(WIDTH - 60, 50), magenta, TOLERANCE));
  EXPECT_EQ(CountNear(magenta, TOLERANCE, WIDTH - 40, 0, WIDTH, HEIGHT), 0);
  EXPECT_EQ(CountNear(magenta, TOLERANCE, 0, 0, WIDTH, 30), 0);
}

}  // namespace

class LightDrawingTest : public FrameRendererTest {
 protected:
  // A dark sky, ground, a camera and a warm light standing above the ground at (4, 3).
  Light& BuildLitNight() {
    BuildTrack();
    scene->BeginBuild();
    GameObject& lamp = scene->CreateObject("Lamp");
    lamp.transform().SetPosition({4, 3, 0});
    light = lamp.AddComponent<Light>();
    light->color = Color::FromRgb(0xFFC060);
    light->range = 2;
    scene->EndBuild();
    engine.Step(1 / 60.0f);
    RenderSettings& rs = engine.renderSettings();
    // A sky low in red lets the warm light show in the red channel, which is the one the tests
    // read.
    rs.ambientSkyColor = rs.ambientEquatorColor = rs.ambientGroundColor = Color::FromRgb(0x101830);
    return *light;
  }
  // Renders anew on each call, so changes made to the light just before are in the value returned.
  float RedAround(Vec2 world) {
    Render();
    Vec2 at = ToPixel(world);
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y)).r;
  }
  Light* light = nullptr;
};

TEST_F(LightDrawingTest, ALightGlowsWhereItStandsAsBrightAsItsIntensity) {
  Light& lamp = BuildLitNight();
  lamp.intensity = 0;
  // This point is 0.8 units from the lamp, well within its range of 2. The value at intensity 0 is
  // what the brighter ones are measured against.
  float off = RedAround({4.8f, 3});
  lamp.intensity = 1;
  float dim = RedAround({4.8f, 3});
  lamp.intensity = 3;
  float bright = RedAround({4.8f, 3});
  EXPECT_GT(dim, off + 0.03f);
  EXPECT_GT(bright, dim + 0.03f);
  // Beyond its range the picture is as without it.
  float farLit = RedAround({7, 3});
  lamp.intensity = 0;
  // The point is 3 units from the lamp, outside its range, so switching from intensity 3 to 0 may
  // alter it by one level at most.
  EXPECT_NEAR(farLit, RedAround({7, 3}), 1.0f / 255);
}

TEST_F(LightDrawingTest, TheGlowWidensWithItsObjectsScaleAndGoesWithItsObject) {
  Light& lamp = BuildLitNight();
  lamp.intensity = 3;
  // At 1.8 units from the lamp the point is just inside the range of 2, where little light is
  // left. A scale of 1.5 widens the glow, so the same point must become brighter.
  float before = RedAround({5.8f, 3});
  lamp.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  EXPECT_GT(RedAround({5.8f, 3}), before + 0.02f);
  float lit = RedAround({4, 3});
  // Deactivating the object must take the glow with it, although the light keeps its intensity of
  // 3.
  lamp.gameObject().SetActive(false);
  EXPECT_LT(RedAround({4, 3}), lit - 0.1f);
}
