/*
 * Checks a five-second countdown that shows whole seconds in a text, the remaining share in an
 * image, and raises an event at the end. The time itself is kept by the engine's timers, while the
 * component mirrors it once a frame. Tests step in tenths of a second.
 */
#include "run/pelka_timer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/timers.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "run_fixture.h"

namespace {

class PelkaTimerTest : public RunFixture {
 protected:
  static constexpr float TENTH = 0.1f;

  PelkaTimerTest() {
    scene->BeginBuild();
    GameObject& o = Make("countdown");
    text = o.AddComponent<UiText>();
    image = o.AddComponent<UiImage>();
    timer = o.AddComponent<PelkaTimer>();
    timer->displayText = text;
    timer->timerImage = image;
    timer->time = 5;
    timer->onTimerElapsed.Add([this] { ++elapsedCount; });
    scene->EndBuild();
  }

  // The pair of object and method identifies the timer, so this reads the engine's own value and
  // not the component's copy.
  float Remaining() { return engine.timers().Remaining(timer, &PelkaTimer::TimeElapsed); }

  UiText* text = nullptr;
  UiImage* image = nullptr;
  PelkaTimer* timer = nullptr;
  int elapsedCount = 0;
};

TEST_F(PelkaTimerTest, ShowsWholeSecondsDownToOneThenElapsesOnce) {
  std::vector<std::string> shown;
  // 70 tenths are 7 s, 2 s more than needed, to catch a second elapse or a "0" shown after the
  // end. Repeated texts are stored once.
  for (int i = 0; i < 70; ++i) {
    Steps(1, TENTH);
    if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(elapsedCount, 1);
  EXPECT_FALSE(timer->timerActive);
}

TEST_F(PelkaTimerTest, FillShowsRemainingShare) {
  Steps(10, TENTH);
  Steps(1, TENTH);  // the frame's Update reads what the previous frames left
  EXPECT_NEAR(image->fillAmount, 4.0f / 5.0f, 1e-3f);
}

TEST_F(PelkaTimerTest, SkipSecondRestartsFromTheWholeSecondBelow) {
  Steps(7, TENTH);  // 4.3 s left
  ASSERT_NEAR(Remaining(), 4.3f, 1e-3f);
  timer->SkipSecond();
  EXPECT_FLOAT_EQ(timer->remainingTime, 4);
  EXPECT_NEAR(Remaining(), 4, 1e-4f);
  // 3.9 s of the new 4 s: had the skip left the old 4.3 s running, the end would come later than
  // the 4.1 s checked below.
  Steps(39, TENTH);
  EXPECT_EQ(elapsedCount, 0);
  Steps(2, TENTH);
  EXPECT_EQ(elapsedCount, 1);
}

TEST_F(PelkaTimerTest, SkipSecondBelowOneSecondElapsesAtOnce) {
  Steps(43, TENTH);  // 0.7 s left
  ASSERT_NEAR(Remaining(), 0.7f, 1e-3f);
  // The whole second below 0.7 is 0, so there is nothing left to restart and the end is raised
  // within the call.
  timer->SkipSecond();
  EXPECT_EQ(elapsedCount, 1);
  EXPECT_FALSE(timer->timerActive);
  EXPECT_FALSE(engine.timers().IsRunning(timer, &PelkaTimer::TimeElapsed));
  Steps(20, TENTH);
  timer->SkipSecond();
  EXPECT_EQ(elapsedCount, 1) << "an ended countdown ends only once";
}

TEST_F(PelkaTimerTest, WithoutTextTheCountdownStillElapses) {
  timer->displayText = nullptr;
  Steps(51, TENTH);
  EXPECT_EQ(elapsedCount, 1);
}

TEST_F(PelkaTimerTest, HiddenCountdownDecidesNothing) {
  Steps(10, TENTH);
  timer->gameObject().SetActive(false);
  // 6 s is more than the 4 s that were left, so a timer still running while hidden would have
  // elapsed.
  Steps(60, TENTH);
  EXPECT_EQ(elapsedCount, 0);
  timer->gameObject().SetActive(true);
  EXPECT_NEAR(Remaining(), 5, 1e-4f) << "shown again, it counts from the start";
}

}  // namespace
