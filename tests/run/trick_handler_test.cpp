/*
 * Checks how swipes reach tricks: the handler passes a direction to the controller whose data maps
 * it, provided tricks are enabled and none is running. Controllers report start and finish through
 * events, which the fixture records in order. The running flag outlasts the trick itself and has
 * to be cleared from outside before another swipe counts.
 */
#include "run/trick_handler.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "run/trick_controller.h"
#include "run_fixture.h"

namespace {

class TrickHandlerTest : public RunFixture {
 protected:
  TrickHandlerTest() {
    up.trickType = TrickType::Selfie;
    up.inputMapping = SwipeDirection::Up;
    up.time = 1.0f;
    left.trickType = TrickType::Wave;
    left.inputMapping = SwipeDirection::Left;
    left.time = 1.0f;
    scene->BeginBuild();
    GameObject& rider = Make("rider");
    upController = rider.AddComponent<TrickController>();
    // The controllers point at the fixture's own data, so up and left have to stay in place while
    // tricks run.
    upController->trickData = &up;
    leftController = Make("left", &rider).AddComponent<TrickController>();
    leftController->trickData = &left;
    handler = rider.AddComponent<TrickHandler>();
    // The handler works from this explicit list, which is why one controller can sit on a child
    // object.
    handler->trickControllers = {upController, leftController};
    scene->EndBuild();
    for (TrickController* c : {upController, leftController}) {
      c->OnTrickStart.Add([this](SwipeDirection d, float) { started.push_back(d); });
      c->onTrickFinished.Add([this](const TrickData& t) {
        finished.push_back(t.inputMapping);
        // Finish times are kept beside the directions, index for index, so a restarted trick shows
        // up as a late finish.
        finishTimes.push_back(engine.time().time());
      });
    }
    // Tests start with tricks enabled; the one about ignored swipes turns this off itself.
    handler->trickEnabled = true;
  }

  TrickData up, left;
  TrickController* upController = nullptr;
  TrickController* leftController = nullptr;
  TrickHandler* handler = nullptr;
  std::vector<SwipeDirection> started, finished;
  std::vector<double> finishTimes;
};

TEST_F(TrickHandlerTest, SwipeDuringATrickNeitherStartsAnotherNorRestartsIt) {
  double start = engine.time().time();
  handler->OnDoTrick(SwipeDirection::Left);
  Steps(30);  // half the trick
  handler->OnDoTrick(SwipeDirection::Up);
  // Repeating the running direction is the case that could restart it. The swipe comes at about
  // 0.5 s, so a restart would finish near 1.5 s instead of 1.0 s.
  handler->OnDoTrick(SwipeDirection::Left);
  Steps(60);

  EXPECT_EQ(started, std::vector<SwipeDirection>{SwipeDirection::Left});
  ASSERT_EQ(finished, std::vector<SwipeDirection>{SwipeDirection::Left});
  // Finished at its first due time, not a full trick after the second swipe.
  EXPECT_NEAR(finishTimes[0] - start, 1.0, 2 * FRAME);
}

TEST_F(TrickHandlerTest, NextTrickStartsOnceTheGraphClearsTheFlag) {
  handler->OnDoTrick(SwipeDirection::Left);
  Steps(70);
  handler->OnDoTrick(SwipeDirection::Up);
  // The trick of 1 s is over after 70 frames, yet the flag is still set, so the Up swipe is
  // dropped and not queued for later.
  EXPECT_EQ(started.size(), 1u);
  // The test stands in for the state graph here.
  handler->isDoingTrick = false;
  handler->OnDoTrick(SwipeDirection::Up);
  EXPECT_EQ(started, (std::vector<SwipeDirection>{SwipeDirection::Left, SwipeDirection::Up}));
  EXPECT_FALSE(handler->isTrickSuccess);
}

TEST_F(TrickHandlerTest, SwipesAreIgnoredWhileTricksAreDisabledOrUnbound) {
  handler->trickEnabled = false;
  handler->OnDoTrick(SwipeDirection::Up);
  handler->trickEnabled = true;
  // No trick on Down: it must not lock out the next swipe.
  handler->OnDoTrick(SwipeDirection::Down);
  EXPECT_TRUE(started.empty());
  // Setting the flag before a matching controller is found would leave it set for good, since no
  // trick would ever finish.
  EXPECT_FALSE(handler->isDoingTrick);
  handler->OnDoTrick(SwipeDirection::Up);
  EXPECT_EQ(started, std::vector<SwipeDirection>{SwipeDirection::Up});
}

TEST_F(TrickHandlerTest, GetTrickControllerFindsTheLastOfTheTypeOrLogsTheError) {
  EXPECT_EQ(handler->GetTrickController(TrickType::Wave), leftController);
  // Capturing starts after the successful lookup, so the message can only come from the failed
  // one, which returns null instead of throwing.
  LogCapture log;
  EXPECT_EQ(handler->GetTrickController(TrickType::FlyingKiss), nullptr);
  EXPECT_TRUE(log.Contains("Controller not found, check your trick datas"));
}

}  // namespace
