/*
 * Checks Timers by feeding it time by hand: a test starts calls, passes seconds to Update and
 * counts how often the callbacks ran. A timer is found by its owner's address together with either
 * a member function or an integer, and starting the same pair again replaces the running timer.
 * Later tests change the service from inside a running callback, where a timer started during an
 * Update is not advanced by that Update. No test reads a clock, so results do not depend on the
 * machine's speed.
 */
#include "platform/core/timers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Counter {
  int calls = 0;
  int otherCalls = 0;
  void Tick() { ++calls; }
  void Other() { ++otherCalls; }
};

TEST(TimersTest, OneShotFiresOnceAfterItsTime) {
  Timers timers;
  Counter c;
  timers.StartOnce(&c, &Counter::Tick, 1.0f);
  EXPECT_TRUE(timers.IsRunning(&c, &Counter::Tick));
  timers.Update(0.6f);
  EXPECT_EQ(c.calls, 0);
  // The tolerance is needed because 1.0 - 0.6 is not exactly 0.4f in float.
  EXPECT_NEAR(timers.Remaining(&c, &Counter::Tick), 0.4f, 1e-5f);
  timers.Update(0.4f);
  EXPECT_EQ(c.calls, 1);
  EXPECT_FALSE(timers.IsRunning(&c, &Counter::Tick));
  // A key with no timer has exactly 0 left, so a caller can ask without testing IsRunning first.
  EXPECT_EQ(timers.Remaining(&c, &Counter::Tick), 0.0f);
  timers.Update(5.0f);
  EXPECT_EQ(c.calls, 1);
}

TEST(TimersTest, NonPositiveLengthIsNotStarted) {
  struct Case {
    float seconds;
    int count;
  };
  // The last row differs from the rest: its length is good, but a count of 0 asks for no calls and
  // is refused too. In the row before it, an endless count does not rescue a negative length.
  const Case cases[] = {{0.0f, 1}, {-1.0f, 1}, {0.0f, 3}, {-0.5f, Timers::ENDLESS}, {1.0f, 0}};
  for (const Case& k : cases) {
    Timers timers;
    Counter c;
    if (k.count == 1) {
      timers.StartOnce(&c, &Counter::Tick, k.seconds);
    } else {
      timers.StartRepeating(&c, &Counter::Tick, k.seconds, k.count);
    }
    EXPECT_FALSE(timers.IsRunning(&c, &Counter::Tick)) << k.seconds << " x" << k.count;
    timers.Update(10.0f);
    EXPECT_EQ(c.calls, 0);
  }
}

TEST(TimersTest, ZeroLengthLeavesARunningTimerAlone) {
  Timers timers;
  Counter c;
  timers.StartOnce(&c, &Counter::Tick, 2.0f);
  // A refused start leaves the key as it was. If the old timer were dropped before the length was
  // checked, Remaining would give 0 here instead of 2.
  timers.StartOnce(&c, &Counter::Tick, 0.0f);
  EXPECT_FLOAT_EQ(timers.Remaining(&c, &Counter::Tick), 2.0f);
}

TEST(TimersTest, StartingAgainReplacesTheTimer) {
  Timers timers;
  Counter c;
  timers.StartOnce(&c, &Counter::Tick, 10.0f);
  timers.Update(3.0f);
  timers.StartOnce(&c, &Counter::Tick, 10.0f);  // e.g. a second magnet pickup restarts the duration
  EXPECT_EQ(timers.Count(), 1u);
  // This brings the time to 12 s since the first start, so the replaced timer would have fired at
  // 10 s. The new one has used 9 of its 10 s.
  timers.Update(9.0f);
  EXPECT_EQ(c.calls, 0);
  timers.Update(1.0f);
  EXPECT_EQ(c.calls, 1);
  timers.Update(10.0f);
  EXPECT_EQ(c.calls, 1);
}

TEST(TimersTest, KeysAreObjectAndMethod) {
  Timers timers;
  Counter a, b;
  timers.StartOnce(&a, &Counter::Tick, 1.0f);
  timers.StartOnce(&a, &Counter::Other, 2.0f);
  timers.StartOnce(&b, &Counter::Tick, 3.0f);
  EXPECT_EQ(timers.Count(), 3u);
  timers.Cancel(&a, &Counter::Tick);
  EXPECT_FALSE(timers.IsRunning(&a, &Counter::Tick));
  EXPECT_TRUE(timers.IsRunning(&a, &Counter::Other));
  EXPECT_TRUE(timers.IsRunning(&b, &Counter::Tick));
  timers.Update(5.0f);
  EXPECT_EQ(a.calls, 0);
  EXPECT_EQ(a.otherCalls, 1);
  EXPECT_EQ(b.calls, 1);
}

TEST(TimersTest, RepeatingCallsCountTimesOneIntervalApart) {
  Timers timers;
  Counter c;
  timers.StartRepeating(&c, &Counter::Tick, 1.0f, 3);
  timers.Update(0.99f);
  EXPECT_EQ(c.calls, 0);
  timers.Update(0.01f);
  EXPECT_EQ(c.calls, 1);
  // The next interval starts full once a call has been made.
  EXPECT_NEAR(timers.Remaining(&c, &Counter::Tick), 1.0f, 1e-5f);
  timers.Update(1.0f);
  timers.Update(1.0f);
  EXPECT_EQ(c.calls, 3);
  EXPECT_FALSE(timers.IsRunning(&c, &Counter::Tick));
  timers.Update(1.0f);
  EXPECT_EQ(c.calls, 3);
}

TEST(TimersTest, LargeFrameCatchesUpBoundedByCount) {
  struct Case {
    int count;
    float dt;
    int expected;
  };
  // Calls missed in a long frame are made up: 2.5 s holds the moments 1 and 2, so two calls. Ten
  // seconds would hold ten, but the count stops them at five.
  const Case cases[] = {{5, 10.0f, 5}, {5, 2.5f, 2}, {Timers::ENDLESS, 7.0f, 7}};
  for (const Case& k : cases) {
    Timers timers;
    Counter c;
    timers.StartRepeating(&c, &Counter::Tick, 1.0f, k.count);
    timers.Update(k.dt);
    EXPECT_EQ(c.calls, k.expected) << k.count << " over " << k.dt;
  }
}

TEST(TimersTest, LongFrameFiresInTheOrderTheMomentsCame) {
  Timers timers;
  std::vector<std::string> log;
  int owner = 0;
  timers.StartOnce(
      &owner, 1, [&] { log.push_back("once 2.5"); }, 2.5f);
  timers.StartRepeating(
      &owner, 2, [&] { log.push_back("every 1"); }, 1.0f, 3);
  timers.Update(5.0f);
  // The moments are 1, 2, 2.5 and 3, so the one-shot falls between the second and third repeats
  // although it was started first.
  EXPECT_EQ(log, (std::vector<std::string>{"every 1", "every 1", "once 2.5", "every 1"}));
}

TEST(TimersTest, ZeroDeltaStopsTime) {
  Timers timers;
  Counter c;
  timers.StartOnce(&c, &Counter::Tick, 0.5f);
  for (int i = 0; i < 50; ++i) timers.Update(0.0f);
  EXPECT_EQ(c.calls, 0);
  EXPECT_FLOAT_EQ(timers.Remaining(&c, &Counter::Tick), 0.5f);
}

struct SelfCancelling {
  Timers* timers = nullptr;
  int calls = 0;
  void Countdown() {
    if (++calls == 2) timers->Cancel(this, &SelfCancelling::Countdown);
  }
};

TEST(TimersCallbackTest, RepeatingTimerCancelsItselfFromItsCallback) {
  Timers timers;
  SelfCancelling s{&timers};
  timers.StartRepeating(&s, &SelfCancelling::Countdown, 0.1f, 10);
  timers.Update(1.0f);  // ten intervals in one frame, but it stops itself after the second
  EXPECT_EQ(s.calls, 2);
  EXPECT_FALSE(timers.IsRunning(&s, &SelfCancelling::Countdown));
}

struct SelfRestarting {
  Timers* timers = nullptr;
  int calls = 0;
  // Starts at -1 so that a 0 found later must have been written by the callback.
  float remainingSeenInside = -1;
  void Elapsed() {
    ++calls;
    // Read before the restart below, which would put a full second back on the same key.
    remainingSeenInside = timers->Remaining(this, &SelfRestarting::Elapsed);
    if (calls < 3) timers->StartOnce(this, &SelfRestarting::Elapsed, 1.0f);
  }
};

TEST(TimersCallbackTest, OneShotRestartsItselfFromItsCallback) {
  Timers timers;
  SelfRestarting s{&timers};
  timers.StartOnce(&s, &SelfRestarting::Elapsed, 1.0f);
  timers.Update(1.0f);
  EXPECT_EQ(s.calls, 1);
  EXPECT_EQ(s.remainingSeenInside, 0.0f);  // the firing one-shot is already over
  timers.Update(5.0f);                     // the restarted timer was not advanced by the frame that started it
  // If the restarted timer also ran within these 5 s, its 1 s would have passed and a third call
  // been made.
  EXPECT_EQ(s.calls, 2);
  timers.Update(1.0f);
  EXPECT_EQ(s.calls, 3);
  EXPECT_FALSE(timers.IsRunning(&s, &SelfRestarting::Elapsed));
}

TEST(TimersCallbackTest, RepeatingTimerReplacedFromItsCallback) {
  Timers timers;
  int owner = 0;
  int fast = 0, slow = 0;
  timers.StartRepeating(
      &owner, 1,
      [&] {
        ++fast;
        timers.StartRepeating(
            &owner, 1, [&] { ++slow; }, 2.0f, 1);
      },
      0.5f, Timers::ENDLESS);
  timers.Update(3.0f);
  // The first call comes at 0.5 s and replaces its own timer. The replacement would be due at 2.5
  // s, inside this frame, but it starts counting with the next Update.
  EXPECT_EQ(fast, 1);
  EXPECT_EQ(slow, 0);
  timers.Update(2.0f);
  EXPECT_EQ(slow, 1);
  EXPECT_EQ(timers.Count(), 0u);
}

TEST(TimersCallbackTest, CallbackCancelsAnotherDueTimerAndStartsMany) {
  Timers timers;
  int owner = 0;
  int cancelledCalls = 0, started = 0;
  timers.StartOnce(
      &owner, 1,
      [&] {
        // Both timers are due at the same moment. This one was started first and runs first, so
        // the cancel must still stop a timer whose time has already come.
        timers.Cancel(&owner, 2);
        // Growing the timer table while a callback runs must not disturb it.
        for (int i = 0; i < 64; ++i)
          timers.StartOnce(
              &owner, 100 + i, [&] { ++started; }, 1.0f);
      },
      1.0f);
  timers.StartOnce(
      &owner, 2, [&] { ++cancelledCalls; }, 1.0f);
  timers.Update(1.0f);
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(started, 0);
  timers.Update(1.0f);
  EXPECT_EQ(started, 64);
}

TEST(TimersTest, CancelAllOfOneOwner) {
  Timers timers;
  Counter a, b;
  timers.StartOnce(&a, &Counter::Tick, 1.0f);
  timers.StartRepeating(&a, &Counter::Other, 1.0f, Timers::ENDLESS);
  timers.StartOnce(
      &a, 7, [&] { ++a.calls; }, 1.0f);
  timers.StartOnce(&b, &Counter::Tick, 1.0f);
  // Removes the owner's timers of both kinds, keyed by method and by integer, and leaves b's timer
  // under the same method alone.
  timers.CancelAll(&a);
  timers.Update(2.0f);
  EXPECT_EQ(a.calls, 0);
  EXPECT_EQ(a.otherCalls, 0);
  EXPECT_EQ(b.calls, 1);
}

TEST(TimersTest, SlotsAreReusedWithoutMixingTimersUp) {
  Timers timers;
  int owner = 0;
  std::vector<int> fired;
  for (int round = 0; round < 3; ++round) {
    // The keys 0 to 7 come back in all three rounds, after Update has emptied the table. The
    // callback copies i, since it runs when the loop variable is gone.
    for (int i = 0; i < 8; ++i)
      timers.StartOnce(
          &owner, i, [&fired, i] { fired.push_back(i); }, 0.1f * (i + 1));
    timers.Update(1.0f);
  }
  EXPECT_EQ(fired.size(), 24u);
  EXPECT_EQ(fired[0], 0);
  EXPECT_EQ(fired[7], 7);
  EXPECT_EQ(timers.Count(), 0u);
}

}  // namespace
