/*
 * Checks when a coroutine started on a component resumes. Each coroutine of Waiter writes stage
 * around its wait, so a test can step the engine by hand and read how far it got. The fixture
 * gives each test a new engine with one Waiter on an object in a loaded scene.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace {

struct Waiter : Component {
  int stage = 0;
  double resumedAt = -1;
  bool flag = false;
  Coroutine GameWait(float s) {
    stage = 1;
    co_await Wait(s);
    stage = 2;
    resumedAt = engine().time().time();
  }
  Coroutine RealWait(float s) {
    co_await WaitRealtime(s);
    stage = 2;
  }
  Coroutine Frames() {
    co_await NextFrame();
    stage = 1;
    co_await EndOfFrame();
    stage = 2;
  }
  Coroutine Condition() {
    // The condition reads the flag through this, so the component has to outlive the wait.
    co_await Until([this] { return flag; });
    stage = 2;
  }
};

class CoroutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Test", [](Scene&) {});
    Scene& s = engine.scenes().LoadSceneNow("Test");
    waiter = s.CreateObject("w").AddComponent<Waiter>();
  }
  // The step is real time, before the time scale is applied.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Engine engine;
  Waiter* waiter = nullptr;
};

TEST_F(CoroutineTest, RunsToFirstWaitAtOnce) {
  waiter->StartCoroutine(waiter->GameWait(1));
  EXPECT_EQ(waiter->stage, 1);
}

TEST_F(CoroutineTest, GameTimeWaitStretchesWithTimeScale) {
  engine.time().SetTimeScale(0.5f);
  waiter->StartCoroutine(waiter->GameWait(1));
  Frames(19);  // 1.9 s real = 0.95 s game
  EXPECT_EQ(waiter->stage, 1);
  // Now 2.1 s real = 1.05 s game, just past the wait of 1 s.
  Frames(2);
  EXPECT_EQ(waiter->stage, 2);
}

TEST_F(CoroutineTest, PausedGameNeverEndsAGameWaitButRealWaitEnds) {
  engine.time().SetTimeScale(0);
  waiter->StartCoroutine(waiter->GameWait(0.5f));
  // Ten times the wait in real time, yet at scale 0 game time stands still.
  Frames(50);
  EXPECT_EQ(waiter->stage, 1);
  auto* other = waiter->gameObject().AddComponent<Waiter>();
  other->StartCoroutine(other->RealWait(0.5f));
  // 0.6 s real; the sixth frame keeps the result clear of rounding at exactly 0.5 s.
  Frames(6);
  EXPECT_EQ(other->stage, 2);
}

TEST_F(CoroutineTest, NextFrameAndEndOfFrame) {
  waiter->StartCoroutine(waiter->Frames());
  EXPECT_EQ(waiter->stage, 0);
  Frames(1);
  // Resumed after Update, then again at the end of the same frame.
  EXPECT_EQ(waiter->stage, 2);
}

TEST_F(CoroutineTest, UntilCondition) {
  waiter->StartCoroutine(waiter->Condition());
  Frames(3);
  EXPECT_EQ(waiter->stage, 0);
  waiter->flag = true;
  Frames(1);
  EXPECT_EQ(waiter->stage, 2);
}

TEST_F(CoroutineTest, StoppedWithOwner) {
  waiter->StartCoroutine(waiter->GameWait(0.2f));
  EXPECT_EQ(engine.coroutines().Count(), 1u);
  // Takes effect at once, with no step in between.
  waiter->gameObject().SetActive(false);
  EXPECT_EQ(engine.coroutines().Count(), 0u);
  waiter->gameObject().SetActive(true);
  // The stopped coroutine does not come back with its object, so a new one is started for the
  // destroy case. Its wait of 0.2 s outlasts the single 0.1 s frame below, so it can't have ended
  // by itself.
  waiter->StartCoroutine(waiter->GameWait(0.2f));
  waiter->gameObject().Destroy();
  Frames(1);
  EXPECT_EQ(engine.coroutines().Count(), 0u);
}

}  // namespace
