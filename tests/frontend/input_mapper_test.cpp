/*
 * Feeds hand-made SDL events to the input mapper and checks which gestures reach the engine's
 * listeners, after trying the swipe recognizer by itself. Mapper tests draw a frame first, because
 * the mapper is given that frame's interface to find buttons in. They then hand in the events,
 * step the engine once and read the gestures the fixture has collected, in order. Several inputs
 * usually go in before that one step, so the tests check both the number of gestures and their
 * sequence.
 */
#include "frontend/input_mapper.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/swipe_recognizer.h"
#include "offscreen_fixture.h"
#include "platform/core/gestures.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_button.h"

namespace {

using frontend::SwipeRecognizer;

TEST(SwipeRecognizerTest, ThresholdScalesWithDensityLikeTheDragCorrection) {
  struct Case {
    float dpi;
    float expected;
  };
  // The threshold follows density from 48 pixels at 220 dpi, so 440 gives 96. At 96 dpi the
  // proportion is 20.9 and a whole 20 is expected. At 20 dpi it would be 4.4, but 8 is the least.
  // Zero and negative densities are treated as unknown and give 20.
  const Case cases[] = {{220, 48}, {440, 96}, {96, 20}, {0, 20}, {-5, 20}, {20, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_FLOAT_EQ(SwipeRecognizer::ThresholdFor(c.dpi), c.expected);
  }
}

TEST(SwipeRecognizerTest, ShortPressIsATapLongDragIsASwipeWithYUp) {
  struct Case {
    Vec2 from, to;
    SwipeRecognizer::Kind kind;
    Vec2 vector;
  };
  // Window y grows downwards and gesture y upwards, so a drag from y 100 to 40 gives +60 and one
  // from 100 to 110 gives -10. The first case travels under 6 pixels, well below the threshold of
  // 20, and a tap carries no vector.
  const Case cases[] = {
      {{100, 100}, {105, 103}, SwipeRecognizer::Kind::Tap, {}},
      {{100, 100}, {100, 40}, SwipeRecognizer::Kind::Swipe, {0, 60}},
      {{100, 100}, {30, 110}, SwipeRecognizer::Kind::Swipe, {-70, -10}},
  };
  for (const Case& c : cases) {
    SwipeRecognizer r(20);
    r.Down(c.from);
    r.Move((c.from + c.to) * 0.5f);
    SwipeRecognizer::Result result = r.Up(c.to);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_FLOAT_EQ(result.vector.x, c.vector.x);
    EXPECT_FLOAT_EQ(result.vector.y, c.vector.y);
  }
}

TEST(SwipeRecognizerTest, ADragThatReturnsIsNeitherAndAReleaseWithoutPressIsNothing) {
  SwipeRecognizer r(20);
  r.Down({100, 100});
  // The pointer goes 80 pixels away and is released 2 pixels from where it started. The farthest
  // point still counts against a tap, and the end is too near for a swipe.
  r.Move({180, 100});
  EXPECT_EQ(r.Up({102, 100}).kind, SwipeRecognizer::Kind::None);
  // The release above has ended the press, so this one has no starting point and gives nothing,
  // however far off it is.
  EXPECT_EQ(r.Up({300, 100}).kind, SwipeRecognizer::Kind::None);
}

class InputMapperTest : public OffscreenFixture {
 protected:
  InputMapperTest() {
    // Keeps a copy of each gesture in the order of delivery, which the tests rely on when they
    // read got by index.
    engine.gestures().delivered.Add([this](int64_t, const Gesture& g) { got.push_back(g); });
  }

  // SDL_Event is a union, and motion and button events keep their coordinates in different
  // members, so each type must fill its own. The button number is needed only for a press or
  // release.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      return e;
    }
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // The zeroed event has repeat 0 and so stands for a fresh press; tests that want a held key set
  // repeat themselves.
  static SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
  }
  // One left-button stroke with a single movement halfway. The distance decides what it means: a
  // pixel or two makes a click, a long way makes a drag.
  void Click(frontend::InputMapper& input, int x, int y, int toX, int toY) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
    input.Handle(Mouse(SDL_MOUSEMOTION, (x + toX) / 2, (y + toY) / 2));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, toX, toY));
  }
  void Deliver() { engine.Step(1 / 60.0f); }

  std::vector<Gesture> got;
};

TEST_F(InputMapperTest, ClickOnAButtonPressesItInsteadOfTapping) {
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  GameObject& pause = scene->CreateObject("PauseButton", &canvas);
  // This spot is clicked below at window pixel (600, 40). Local y runs upwards, so +420 lies near
  // the top of the window.
  pause.transform().SetLocalPosition({840, 420, 0});
  auto* button = pause.AddComponent<UiButton>();
  button->size = {120, 120};
  int clicks = 0;
  button->onClick.Add([&clicks] { ++clicks; });
  scene->EndBuild();
  // The button must have been drawn before the clicks, as the mapper looks for it in the drawn
  // frame's interface.
  Render();
  frontend::InputMapper input(engine, Frame().ui());
  Click(input, 600, 40, 601, 41);
  Click(input, 300, 200, 302, 201);
  Deliver();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, GestureKind::Button);
  EXPECT_EQ(got[0].buttonName(), "PauseButton");
  EXPECT_EQ(got[1].kind, GestureKind::Tap);
  // The tap on the empty spot must not reach the button, so two clicks leave the count at one.
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, DragBecomesASwipeAlsoFromAButtonWhichItDoesNotPress) {
  scene->BeginBuild();
  GameObject& canvas = MakeCanvas();
  auto* ok = scene->CreateObject("Ok", &canvas).AddComponent<UiButton>();
  ok->size = {90, 90};
  int clicks = 0;
  ok->onClick.Add([&clicks] { ++clicks; });
  scene->EndBuild();
  Render();
  frontend::InputMapper input(engine, Frame().ui());
  Click(input, 100, 300, 260, 280);
  Click(input, 320, 180, 500, 100);  // pressed on the button, dragged away: the map scrolls from an icon
  Click(input, 320, 180, 322, 182);  // a press that hardly moves still presses
  Deliver();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, GestureKind::Swipe);
  // From (100, 300) to (260, 280) is 160 to the right and 20 up. The drag off the button is
  // measured in the same way from its press at (320, 180), giving 180 and 80.
  EXPECT_FLOAT_EQ(got[0].vector.x, 160);
  EXPECT_FLOAT_EQ(got[0].vector.y, 20);
  EXPECT_EQ(got[1].kind, GestureKind::Swipe);
  EXPECT_FLOAT_EQ(got[1].vector.x, 180);
  EXPECT_FLOAT_EQ(got[1].vector.y, 80);
  EXPECT_EQ(got[2].kind, GestureKind::Button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, KeysGiveTheSameGesturesAsTouches) {
  Render();
  frontend::InputMapper input(engine, Frame().ui());
  bool inAir = false;
  // The query is asked while a key is being handled, not at delivery: the first Up stays a tap
  // although inAir is already true when the engine steps.
  input.SetAirborneQuery([&inAir] { return inAir; });
  for (SDL_Keycode k : {SDLK_SPACE, SDLK_UP, SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_LEFT, SDLK_ESCAPE, SDLK_p})
    input.Handle(Key(k));
  inAir = true;
  input.Handle(Key(SDLK_UP));
  SDL_Event repeat = Key(SDLK_SPACE);
  // A held key sends repeats, which must not jump again. Nine keys and the second Up make the ten
  // gestures expected, and this event adds none.
  repeat.key.repeat = 1;
  input.Handle(repeat);
  Deliver();
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[0].kind, GestureKind::Tap);
  EXPECT_EQ(got[1].kind, GestureKind::Tap);  // Up on the ground jumps
  // In the order of the keys W, A, S, D and Left, which follow the two taps and so start at index
  // 2.
  const Vec2 swipes[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {-1, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[static_cast<size_t>(2 + i)].kind, GestureKind::Swipe);
    EXPECT_EQ(got[static_cast<size_t>(2 + i)].vector, swipes[i] * frontend::InputMapper::KEY_SWIPE);
  }
  EXPECT_EQ(got[7].kind, GestureKind::Back);
  EXPECT_EQ(got[8].kind, GestureKind::Button);
  EXPECT_EQ(got[8].buttonName(), "PauseButton");
  EXPECT_EQ(got[9].kind, GestureKind::Swipe);  // Up in the air is a trick
}

TEST_F(InputMapperTest, WhileAFieldHasTheFocusTheKeyboardTypesIntoItAndEscStillGoesBack) {
  auto* field = scene->CreateObject("Field").AddComponent<UiInputField>();
  field->focused = true;
  std::vector<std::string> submitted;
  field->onSubmit.Add([&](const std::string& t) { submitted.push_back(t); });
  Render();
  frontend::InputMapper input(engine, Frame().ui());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Six characters: the two Backspaces further on, one pressed and one repeated, take off the "p"
  // and the space and leave "wasd". The letters come from this text event alone; the key events
  // before it add nothing to the field.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "wasd p");
  // The keys that play the game are the text's own here: no swipe, no pause.
  for (SDL_Keycode k : {SDLK_w, SDLK_a, SDLK_SPACE, SDLK_p}) input.Handle(Key(k));
  input.Handle(text);
  SDL_Event held = Key(SDLK_BACKSPACE);
  held.key.repeat = 1;  // a held Backspace goes on erasing
  input.Handle(Key(SDLK_BACKSPACE));
  input.Handle(held);
  input.Handle(Key(SDLK_RETURN));
  input.Handle(Key(SDLK_ESCAPE));
  Deliver();
  EXPECT_EQ(field->text(), "wasd");
  EXPECT_EQ(submitted, std::vector<std::string>{"wasd"});
  ASSERT_FALSE(got.empty());
  // Only the last gesture is pinned down, since Esc was the last key; of the others it matters
  // here that none is a swipe.
  EXPECT_EQ(got.back().kind, GestureKind::Back);
  for (const Gesture& g : got) EXPECT_NE(g.kind, GestureKind::Swipe);

  // Without the focus the text is nobody's and the keys play again.
  field->focused = false;
  got.clear();
  input.Handle(text);
  input.Handle(Key(SDLK_w));
  Deliver();
  // The one gesture is the W key's swipe, so the text event has produced none.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, GestureKind::Swipe);
}

TEST_F(InputMapperTest, GamepadButtonsAndAStickFlick) {
  Render();
  frontend::InputMapper input(engine, Frame().ui());
  SDL_Event a{};
  a.type = SDL_CONTROLLERBUTTONDOWN;
  a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  input.Handle(a);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL gives negative values for a stick pushed up. -10000 is too slight, -30000 flicks, and
  // -32000 is still the same push. Back at 0 the stick is ready again, so the last -30000 is a
  // second flick. With the A button's tap that makes three gestures.
  for (Sint16 v : {-10000, -30000, -32000, 0, -30000}) {
    axis.caxis.value = v;
    input.Handle(axis);
  }
  Deliver();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, GestureKind::Tap);
  EXPECT_EQ(got[1].kind, GestureKind::Swipe);
  EXPECT_GT(got[1].vector.y, 0);  // pushed up, one flick until it rests again
  EXPECT_EQ(got[2].kind, GestureKind::Swipe);
}

}  // namespace
