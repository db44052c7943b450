/*
 * Checks how queued taps and swipes turn into the events that listeners hear. The fixture writes
 * tap, swipe and tutorial events into one list in order of arrival, so a test can compare both
 * what was raised and in which sequence. A gesture is queued on the engine and delivered by
 * stepping a frame. The gates tried are the time scale, the two blocked flags, the component's
 * enabled state and a graph task that sets the flags.
 */
#include "run/input_handler.h"

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/headless_run.h"
#include "autopilot/script_player.h"
#include "run/run_graph_tasks.h"
#include "run_fixture.h"

namespace {

class InputHandlerTest : public RunFixture {
 protected:
  InputHandlerTest() {
    input = Make("input").AddComponent<InputHandler>();
    input->onTap.Add([this] { heard.push_back("tap"); });
    input->onSwipe.Add([this](SwipeDirection d) { heard.push_back(std::string("swipe ") + SwipeDirectionName(d)); });
    input->tutorialSwipe.Add(
        [this](SwipeDirection d) { heard.push_back(std::string("tutorial ") + SwipeDirectionName(d)); });
  }

  // The list is cleared first, so the result holds just what this swipe raised; an empty list
  // means it was swallowed.
  std::vector<std::string> Swipe(Vec2 v) {
    heard.clear();
    engine.gestures().QueueSwipe(v);
    Steps(1);
    return heard;
  }

  std::vector<std::string> Tap() {
    heard.clear();
    engine.gestures().QueueTap();
    Steps(1);
    return heard;
  }

  using Heard = std::vector<std::string>;

  InputHandler* input = nullptr;
  Heard heard;
};

TEST_F(InputHandlerTest, SwipeDirectionFromItsVector) {
  struct Case {
    Vec2 vector;
    const char* direction;
  };
  // Equal sides count as vertical: (3, 3) is Up, while (-4, 3) is Left because 4 > 3. A zero
  // vector ends up as Down.
  const Case cases[] = {
      {{3, 3}, "Up"},    {{-3, 3}, "Up"},   {{-4, 3}, "Left"},  {{0, 0}, "Down"},
      {{5, 1}, "Right"}, {{1, -5}, "Down"}, {{-3, -3}, "Down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.vector.x << ", " << c.vector.y << ")");
    Heard got = Swipe(c.vector);
    ASSERT_FALSE(got.empty());
    // A right swipe puts a tutorial entry in front, so the swipe itself has to be read from the
    // back.
    EXPECT_EQ(got.back(), std::string("swipe ") + c.direction);
  }
}

TEST_F(InputHandlerTest, AScriptsSwipesAreHeardInTheDirectionsTheyName) {
  for (const char* direction : {"up", "down", "left", "right"}) {
    SCOPED_TRACE(direction);
    ScriptPlayer player(engine, ParseScriptText(std::string("swipe ") + direction), HeadlessOptions{});
    heard.clear();
    // Runs at most SETTLE_FRAMES + 2 frames and stops early once something is heard, so a script
    // that stays silent fails the test instead of hanging it.
    for (int frame = 0; frame <= ScriptPlayer::SETTLE_FRAMES + 1 && heard.empty(); ++frame) {
      Steps(1);
      player.AfterFrame();
    }
    std::string expected = std::string("swipe ") + direction;
    // Index 6 is the first letter after "swipe ", so "swipe up" becomes "swipe Up", the spelling
    // the fixture records.
    expected[6] = static_cast<char>(std::toupper(expected[6]));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), expected);
  }
}

TEST_F(InputHandlerTest, RightSwipeAlsoTellsTheTutorialFirst) {
  EXPECT_EQ(Swipe({5, 1}), (Heard{"tutorial Right", "swipe Right"}));
}

TEST_F(InputHandlerTest, SlowedGameLetsOnlyRightSwipesThrough) {
  engine.time().SetTimeScale(0.5f);
  EXPECT_EQ(Swipe({-5, 1}), Heard{});
  EXPECT_EQ(Swipe({0, 5}), Heard{});
  EXPECT_EQ(Swipe({0, -5}), Heard{});
  EXPECT_EQ(Swipe({5, 1}), (Heard{"tutorial Right", "swipe Right"}));
  EXPECT_FALSE(input->acceptTutorialInput);
  EXPECT_EQ(Swipe({-5, 1}), Heard{}) << "the pass is used up by the swipe it came with";
}

TEST_F(InputHandlerTest, PausedGameLetsRightSwipesThrough) {
  engine.time().SetTimeScale(0);
  EXPECT_EQ(Swipe({0, 5}), Heard{});
  EXPECT_EQ(Swipe({5, 1}), (Heard{"tutorial Right", "swipe Right"}));
}

TEST_F(InputHandlerTest, BlockedSwipesRaiseNothingNotEvenForTheTutorial) {
  input->blockedSwipe = true;
  EXPECT_EQ(Swipe({5, 1}), Heard{});
  EXPECT_EQ(Swipe({0, 5}), Heard{});
  // A blocked right swipe must not leave the pass set, or a later swipe could use it.
  EXPECT_FALSE(input->acceptTutorialInput);
  EXPECT_EQ(Tap(), Heard{"tap"});
}

TEST_F(InputHandlerTest, BlockedTapsRaiseNothing) {
  input->blockedTap = true;
  EXPECT_EQ(Tap(), Heard{});
  EXPECT_EQ(Swipe({0, 5}), Heard{"swipe Up"});
}

TEST_F(InputHandlerTest, DisabledHandlerHearsNoGestures) {
  input->SetEnabled(false);
  EXPECT_EQ(Tap(), Heard{});
  EXPECT_EQ(Swipe({5, 0}), Heard{});
  input->SetEnabled(true);
  EXPECT_EQ(Tap(), Heard{"tap"});
}

TEST_F(InputHandlerTest, TogglerSetsBothGates) {
  BehaviourGraphHost* host = nullptr;
  auto* toggler = MakeTask<InputToggler>(host);
  toggler->inputHandler = input;
  // The task's flags mean allowed and the handler's mean blocked, so the values are inverted on
  // the way: isActive false gives blockedTap true.
  toggler->isActive = false;
  toggler->isActiveSwipe = true;
  RunOnce(*host);
  EXPECT_TRUE(input->blockedTap);
  EXPECT_FALSE(input->blockedSwipe);
  toggler->isActive = true;
  toggler->isActiveSwipe = false;
  RunOnce(*host);
  EXPECT_FALSE(input->blockedTap);
  EXPECT_TRUE(input->blockedSwipe);
  EXPECT_FALSE(host->isRunning());
}

}  // namespace
