/*
 * Checks when the game may be drawn slowly: only while nothing on screen moves. A table of
 * hand-made PacingInputs tests the choice of frame time by itself. The fixture then runs the real
 * game scene and has FramePacer read the inputs from the engine, through a pause and through a
 * crash up to the results. Frames are stepped by hand, so waiting means calling Steps.
 */
#include "frontend/frame_pacer.h"

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/headless_run.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"

namespace {

using frontend::FramePacer;
using frontend::PacingInputs;

constexpr float DISPLAY = 1.0f / 60;
constexpr float IDLE = 1.0f / FramePacer::IDLE_FPS;

TEST(FramePacerTest, DrawsSlowlyOnlyWhileNothingMoves) {
  struct Case {
    const char* what;
    PacingInputs in;
    float seconds;
  };
  const Case cases[] = {
      {"riding", {}, DISPLAY},
      {"paused", {.paused = true}, IDLE},
      {"paused, the panel still fading in", {.paused = true, .interfaceAnimating = true}, DISPLAY},
      {"results counting up", {.resultsShown = true, .resultsCounting = true}, DISPLAY},
      {"results done", {.resultsShown = true}, IDLE},
      {"results done, the button popping in", {.resultsShown = true, .interfaceAnimating = true}, DISPLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(FramePacer::FrameSeconds(c.in, 60), c.seconds);
  }
  EXPECT_FLOAT_EQ(FramePacer::FrameSeconds({}, 144), 1.0f / 144) << "a fast display keeps its rate while playing";
  // An unknown rate of 0 gives a frame of one second, as a rate of 1 would.
  EXPECT_FLOAT_EQ(FramePacer::FrameSeconds({}, 0), 1) << "no rate known: no division by zero";
}

class FramePacerGameTest : public ::testing::Test {
 protected:
  FramePacerGameTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    game_scene::Register(engine, content);
    scene = &engine.scenes().LoadSceneNow(game_scene::NAME);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  bool Idle() { return FramePacer::IsIdle(FramePacer::Read(engine)); }

  // Declared before the engine, so it is destroyed after it and outlives the scene registered with
  // it.
  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(FramePacerGameTest, PauseIdlesAndResumingWakesAtOnce) {
  Steps(10);
  EXPECT_FALSE(Idle());
  engine.PressButton("PauseButton");
  // The pause panel and the mission list shown with it come in first; then nothing moves.
  Steps(60);
  EXPECT_TRUE(Idle());
  engine.PressButton("ResumeButton");
  Steps(1);
  EXPECT_FALSE(Idle());
}

TEST_F(FramePacerGameTest, ResultsIdleOnceTheyHaveCountedUp) {
  HeadlessOptions o;
  // A rider who never jumps is sure to end the run, which brings up the results without any input.
  o.mode = AutopilotMode::NeverJump;
  AttachAutopilot(*scene, o);
  const UiElement* results = engine.uiElements().Find("Results");
  ASSERT_NE(results, nullptr);
  int frames = 0;
  // Waits at most 7200 frames, two minutes of game time; the assertion after the loop tells a
  // timeout from success.
  for (; frames < 60 * 120 && !results->isVisible(); ++frames) {
    EXPECT_FALSE(Idle()) << "riding, crashing and the offer all move";
    Steps(1);
  }
  ASSERT_TRUE(results->isVisible());
  Steps(1);
  EXPECT_FALSE(Idle()) << "the lines are still counting";
  // Starts the count again, so the later check on frames means that the counting lasted over a
  // second. The limit is 1800 frames, or 30 seconds.
  for (frames = 0; frames < 60 * 30 && !Idle(); ++frames) Steps(1);
  EXPECT_TRUE(Idle());
  EXPECT_GT(frames, 60) << "the six lines take their time";
  const UiElement* again = engine.uiElements().Find("RestartButton");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
  EXPECT_FALSE(again->isAnimating()) << "idle only once its button has faded in";
}

}  // namespace
