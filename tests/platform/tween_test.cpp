/*
 * Covers the easing curves and the Tweens service that plays them. A test hands To, RotateEuler or
 * Punch a getter, a setter, a target and a duration, shapes the tween through the returned handle,
 * and then calls Update with scaled and unscaled seconds. Values are written through the setter,
 * so a Box or a recording lambda shows what the tween did. The sections go from single curves
 * through loops, relative and speed-based tweens to killing and linking, and end with callbacks
 * that change the service while it is updating.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/tweens.h"

namespace {

// Tolerance for values reached part way; end values are mostly compared exactly.
constexpr float EPS = 1e-4f;

// A plain value with accessors, standing in for a transform or a text counter.
template <class T>
struct Box {
  T value{};
  // The closures hold the address of the box, so it must outlive its tweens and must not be moved
  // while they run.
  auto Get() {
    return [this] { return value; };
  }
  auto Set() {
    return [this](T v) { value = v; };
  }
};

void RunFor(Tweens& tweens, float seconds, float step = 0.01f) {
  int frames = static_cast<int>(std::lround(seconds / step));
  for (int i = 0; i < frames; ++i) tweens.Update(step, step);
}

void ExpectVec3Near(Vec3 a, Vec3 b, float eps = EPS) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// --- Eases --------------------------------------------------------------------------------------

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, which needs the ease values to run from 0 to COUNT - 1 without gaps.
  for (int i = 0; i < Ease::COUNT; ++i) {
    auto type = static_cast<EaseType>(i);
    EXPECT_EQ(Ease::Evaluate(type, 0.0f), 0.0f) << Ease::Name(type);
    EXPECT_EQ(Ease::Evaluate(type, 1.0f), 1.0f) << Ease::Name(type);
    // Times outside 0 to 1 are held at the ends, so a frame that overshoots cannot push a curve
    // past its final value.
    EXPECT_EQ(Ease::Evaluate(type, -0.5f), 0.0f) << Ease::Name(type);
    EXPECT_EQ(Ease::Evaluate(type, 1.5f), 1.0f) << Ease::Name(type);
    EXPECT_TRUE(std::isfinite(Ease::Evaluate(type, 0.37f))) << Ease::Name(type);
  }
}

TEST(EaseTest, KnownPoints) {
  struct Case {
    EaseType type;
    float t;
    float expected;
  };
  // Most values follow from the curve's formula. An Out curve mirrors its In curve, so OutQuad at
  // 0.5 is 1 - 0.25 = 0.75. An InOut curve plays the In curve at half size first, so InOutCubic at
  // 0.25 is 0.5 * 0.125 = 0.0625, and it passes through 0.5 in the middle. OutBounce first touches
  // 1 at 1 / 2.75, and InBounce at 0.5 is 1 - 0.765625.
  const Case cases[] = {
      {EaseType::Linear, 0.3f, 0.3f},
      {EaseType::InQuad, 0.5f, 0.25f},
      {EaseType::OutQuad, 0.5f, 0.75f},
      {EaseType::InOutQuad, 0.25f, 0.125f},
      {EaseType::InOutQuad, 0.5f, 0.5f},
      {EaseType::InCubic, 0.5f, 0.125f},
      {EaseType::OutCubic, 0.5f, 0.875f},
      {EaseType::InOutCubic, 0.25f, 0.0625f},
      {EaseType::InQuart, 0.5f, 0.0625f},
      {EaseType::OutQuart, 0.5f, 0.9375f},
      {EaseType::InQuint, 0.5f, 0.03125f},
      {EaseType::OutQuint, 0.5f, 0.96875f},
      {EaseType::InSine, 0.5f, 1.0f - std::cos(PI_F / 4)},
      {EaseType::OutSine, 0.5f, std::sin(PI_F / 4)},
      {EaseType::InOutSine, 0.5f, 0.5f},
      {EaseType::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {EaseType::OutExpo, 0.5f, 1.0f - std::pow(2.0f, -5.0f)},
      {EaseType::InOutExpo, 0.5f, 0.5f},
      {EaseType::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {EaseType::OutCirc, 0.5f, std::sqrt(0.75f)},
      {EaseType::InOutCirc, 0.5f, 0.5f},
      {EaseType::InBack, 0.5f, 0.125f * (2.70158f - 2 * 1.70158f)},
      {EaseType::OutBounce, 1.0f / 2.75f, 1.0f},
      {EaseType::OutBounce, 0.5f, 0.765625f},
      {EaseType::InBounce, 0.5f, 0.234375f},
      {EaseType::InOutBounce, 0.5f, 0.5f},
      {EaseType::InOutBack, 0.5f, 0.5f},
      {EaseType::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 1e-5f) << Ease::Name(c.type) << " at " << c.t;
  }
}

TEST(EaseTest, OvershootingEasesLeaveTheUnitRange) {
  // At 0.2 the curve gives 2.70158 * 0.008 - 1.70158 * 0.04, about -0.046, and OutBack at 0.8 is
  // its mirror, about 1.046. A setter must therefore cope with values beyond both ends.
  EXPECT_LT(Ease::Evaluate(EaseType::InBack, 0.2f), 0.0f);
  EXPECT_GT(Ease::Evaluate(EaseType::OutBack, 0.8f), 1.0f);
  float peak = 0;
  // Samples the inside of the curve, since the test does not assume where the peak lies.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, Ease::Evaluate(EaseType::OutElastic, i / 100.0f));
  EXPECT_GT(peak, 1.0f);
}

TEST(EaseTest, NamesRoundTrip) {
  for (int i = 0; i < Ease::COUNT; ++i) {
    auto type = static_cast<EaseType>(i);
    EXPECT_EQ(Ease::FromName(Ease::Name(type)), type);
  }
  // The spelling must match exactly, including case; an unknown name gives an empty optional.
  EXPECT_FALSE(Ease::FromName("outquad").has_value());
}

// --- Basic tweens -------------------------------------------------------------------------------

TEST(TweenTest, FloatTweenLinearReachesEndExactly) {
  Tweens tweens;
  Box<float> box{0.1f};
  bool completed = false;
  tweens.To(box.Get(), box.Set(), 0.3f, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { completed = true; });
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(box.value, 0.2f, EPS);
  EXPECT_FALSE(completed);
  tweens.Update(0.7f, 0.7f);
  // Compared without tolerance: the end must be the target itself, as start plus difference could
  // be off in the last bit.
  EXPECT_EQ(box.value, 0.3f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenTest, StartValueIsReadWhenTheTweenStarts) {
  Tweens tweens;
  Box<float> box{0};
  tweens.To(box.Get(), box.Set(), 10.0f, 1.0f).SetEase(EaseType::Linear).SetDelay(1.0f);
  box.value = 5;  // changed during the delay
  // Uses up the delay exactly, leaving no time for the tween, so the box keeps the 5 it was given
  // meanwhile.
  tweens.Update(1.0f, 1.0f);
  EXPECT_EQ(box.value, 5.0f);
  tweens.Update(0.5f, 0.5f);
  // Half way from 5 to 10. A start value taken when the tween was created would give 5 here.
  EXPECT_NEAR(box.value, 7.5f, EPS);
}

TEST(TweenTest, DelayCarriesItsRemainderIntoTheTween) {
  Tweens tweens;
  Box<float> box{0};
  int starts = 0;
  tweens.To(box.Get(), box.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(starts, 0);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(starts, 1);
  // Of the 0.75 s played, 0.5 went to the delay and the remaining 0.25 moved the value. Dropping
  // the remainder would make delayed tweens lag by part of a frame.
  EXPECT_NEAR(box.value, 0.25f, EPS);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(starts, 1);
}

TEST(TweenTest, VectorAndColourTweens) {
  Tweens tweens;
  Box<Vec2> v2{};
  Box<Vec3> v3{};
  Box<Color> color{Color{0, 0, 0, 0}};
  tweens.To(v2.Get(), v2.Set(), Vec2{2, 4}, 1.0f).SetEase(EaseType::Linear);
  tweens.To(v3.Get(), v3.Set(), Vec3{1, 2, 3}, 1.0f).SetEase(EaseType::Linear);
  tweens.To(color.Get(), color.Set(), Color{1, 0.5f, 0, 1}, 1.0f).SetEase(EaseType::Linear);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(v2.value.x, 1.0f, EPS);
  EXPECT_NEAR(v2.value.y, 2.0f, EPS);
  ExpectVec3Near(v3.value, {0.5f, 1, 1.5f});
  EXPECT_NEAR(color.value.r, 0.5f, EPS);
  EXPECT_NEAR(color.value.g, 0.25f, EPS);
  EXPECT_NEAR(color.value.a, 0.5f, EPS);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(v3.value, (Vec3{1, 2, 3}));
  EXPECT_EQ(color.value, (Color{1, 0.5f, 0, 1}));
}

TEST(TweenTest, IntTweenReportsRoundedIntegersUpToTargetAndCompletesOnce) {
  Tweens tweens;
  Box<int> counter{0};
  std::vector<int> reported;
  int completes = 0;
  tweens.To(counter.Get(), counter.Set(), 250, 1.0f)
      .SetEase(EaseType::Linear)
      .OnUpdate([&] { reported.push_back(counter.value); })
      .OnComplete([&] { ++completes; });
  tweens.Update(0.3f, 0.3f);
  EXPECT_EQ(counter.value, 75);
  tweens.Update(0.0021f, 0.0021f);
  EXPECT_EQ(counter.value, 76);  // 75.525 rounds up
  // Runs well past the end, so a tween that completed again in a later frame would show in the
  // count.
  RunFor(tweens, 2.0f, 1.0f / 60.0f);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), 250);
  EXPECT_EQ(counter.value, 250);
  EXPECT_EQ(completes, 1);
  // A rounded counter may repeat a number but must not step backwards.
  for (std::size_t i = 1; i < reported.size(); ++i) EXPECT_LE(reported[i - 1], reported[i]);
}

TEST(TweenTest, SnappingWritesWholeUnits) {
  Tweens tweens;
  Box<Vec3> box{};
  std::vector<Vec3> seen;
  tweens
      .To(
          box.Get(),
          [&](Vec3 v) {
            // Records the values as written, because looking at the box afterwards would show just
            // the last one.
            seen.push_back(v);
            box.value = v;
          },
          Vec3{10, -10, 3}, 1.0f)
      .SetEase(EaseType::Linear)
      .SetSnapping();
  // The first frame would give 0.7, -0.7 and 0.21 without snapping. The 14 frames stop at 0.98 s,
  // so it is the writes along the way that are tested, not the arrival at a whole target.
  RunFor(tweens, 1.0f, 0.07f);
  for (Vec3 v : seen) {
    EXPECT_EQ(v.x, std::round(v.x));
    EXPECT_EQ(v.y, std::round(v.y));
    EXPECT_EQ(v.z, std::round(v.z));
  }
}

// --- Loops --------------------------------------------------------------------------------------

TEST(TweenLoopTest, LoopKinds) {
  struct Case {
    LoopType type;
    float afterOneAndAQuarter;  // seconds into the second loop: 0.25
    float final;                // after three loops
  };
  // A quarter into the second loop, Restart is at 2.5 again, Yoyo is on its way back at 10 - 2.5 =
  // 7.5, and Incremental has added the first loop's 10 to reach 12.5. After three loops Yoyo has
  // gone out, back and out again, so it ends at 10.
  const Case cases[] = {
      {LoopType::Restart, 2.5f, 10.0f},
      {LoopType::Yoyo, 7.5f, 10.0f},
      {LoopType::Incremental, 12.5f, 30.0f},
  };
  for (const Case& c : cases) {
    Tweens tweens;
    Box<float> box{0};
    int completes = 0;
    tweens.To(box.Get(), box.Set(), 10.0f, 1.0f).SetEase(EaseType::Linear).SetLoops(3, c.type).OnComplete([&] {
      ++completes;
    });
    // One update crosses a loop boundary, and the time left over must count towards the next loop.
    tweens.Update(1.25f, 1.25f);
    EXPECT_NEAR(box.value, c.afterOneAndAQuarter, EPS) << static_cast<int>(c.type);
    tweens.Update(1.75f, 1.75f);
    EXPECT_NEAR(box.value, c.final, EPS) << static_cast<int>(c.type);
    // Completion belongs to the whole set of loops, not to a single one.
    EXPECT_EQ(completes, 1);
  }
}

TEST(TweenLoopTest, EvenYoyoEndsBackAtTheStart) {
  Tweens tweens;
  Box<float> box{2};
  Tween t = tweens.To(box.Get(), box.Set(), 10.0f, 0.5f).SetLoops(4, LoopType::Yoyo);
  // Four loops of 0.5 s take 2 s, and the fourth runs backwards, so the tween ends on its start
  // value rather than its target.
  RunFor(tweens, 3.0f);
  EXPECT_EQ(box.value, 2.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenLoopTest, EndlessLoopsNeverComplete) {
  Tweens tweens;
  Box<float> box{0};
  int completes = 0;
  Tween t = tweens.To(box.Get(), box.Set(), 1.0f, 0.1f)
                .SetEase(EaseType::Linear)
                .SetLoops(Tween::ENDLESS, LoopType::Incremental)
                .OnComplete([&] { ++completes; });
  RunFor(tweens, 10.0f, 0.05f);
  // Loops of 0.1 s fit 100 times into 10 s and add 1 each time. The wide tolerance allows for the
  // error of adding up 200 float steps.
  EXPECT_NEAR(box.value, 100.0f, 1e-2f);
  t.Complete();  // nothing to jump to
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completes, 0);
  // Accepts 99 because the same rounding may leave the last boundary just ahead.
  EXPECT_GE(t.CompletedLoops(), 99);
}

// --- Relative, from, speed-based ----------------------------------------------------------------

TEST(TweenTest, RelativeMovesByTheValue) {
  Tweens tweens;
  Box<Vec3> pos{Vec3{5, 5, 0}};
  tweens.To(pos.Get(), pos.Set(), Vec3{1, -2, 0}, 1.0f).SetRelative();
  RunFor(tweens, 1.1f);
  EXPECT_EQ(pos.value, (Vec3{6, 3, 0}));
}

TEST(TweenTest, FromJumpsToTheGivenValueAndPlaysBackToTheCurrent) {
  Tweens tweens;
  Box<float> alpha{1};
  // From swaps the ends: the given 0 becomes the start, and the value the box holds now, 1,
  // becomes the end.
  tweens.To(alpha.Get(), alpha.Set(), 0.0f, 1.0f).SetEase(EaseType::Linear).From();
  EXPECT_EQ(alpha.value, 0.0f);  // at once, before any update
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(alpha.value, 0.5f, EPS);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(alpha.value, 1.0f);
}

TEST(TweenTest, RelativeFromStartsAtCurrentPlusValue) {
  Tweens tweens;
  Box<float> x{10};
  // With true the given value is an offset from the current one, so the tween plays from 10 + 5
  // back to 10.
  tweens.To(x.Get(), x.Set(), 5.0f, 1.0f).SetEase(EaseType::Linear).From(true);
  EXPECT_EQ(x.value, 15.0f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(x.value, 12.5f, EPS);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(x.value, 10.0f);
}

TEST(TweenTest, SpeedBasedReadsDurationAsUnitsPerSecond) {
  Tweens tweens;
  Box<Vec2> pos{Vec2{0, 0}};
  bool done = false;
  Tween t = tweens
                .To(pos.Get(), pos.Set(), Vec2{30, 40}, 10.0f)  // 50 units at 10 per second
                .SetEase(EaseType::Linear)
                .SetSpeedBased()
                .OnComplete([&] { done = true; });
  tweens.Update(1.0f, 1.0f);
  // The length comes from the distance: 50 units at 10 a second take 5 s, and one second covers a
  // fifth of the way, (6,8).
  EXPECT_NEAR(t.Duration(), 5.0f, EPS);
  EXPECT_NEAR(pos.value.x, 6.0f, EPS);
  EXPECT_NEAR(pos.value.y, 8.0f, EPS);
  tweens.Update(3.9f, 3.9f);
  EXPECT_FALSE(done);
  tweens.Update(0.1f, 0.1f);
  EXPECT_TRUE(done);
}

TEST(TweenTest, ZeroDurationCompletesOnFirstUpdate) {
  Tweens tweens;
  Box<float> box{0};
  int completes = 0;
  // With no length, endless loops would have no time to spread over, so the tween writes its
  // target and completes once in spite of ENDLESS.
  tweens.To(box.Get(), box.Set(), 3.0f, 0.0f).SetLoops(Tween::ENDLESS).OnComplete([&] { ++completes; });
  tweens.Update(0.01f, 0.01f);
  EXPECT_EQ(box.value, 3.0f);
  EXPECT_EQ(completes, 1);
}

// --- Rotations ----------------------------------------------------------------------------------

TEST(TweenRotationTest, EulerBeyond360TurnsSteadilyWithIncrementalLoops) {
  Tweens tweens;
  Box<Vec3> euler{};
  tweens.RotateEuler(euler.Get(), euler.Set(), Vec3{0, 0, -180}, 180.0f)
      .SetEase(EaseType::Linear)
      .SetLoops(Tween::ENDLESS, LoopType::Incremental);
  tweens.Update(90.0f, 90.0f);
  EXPECT_NEAR(euler.value.z, -90.0f, 1e-3f);
  tweens.Update(200.0f, 200.0f);
  // 290 s is one whole loop of -180 plus 110 s of the next. The angle is not wrapped at 360, which
  // would show as a jump.
  EXPECT_NEAR(euler.value.z, -290.0f, 1e-3f);
  tweens.Update(500.0f, 500.0f);
  EXPECT_NEAR(euler.value.z, -790.0f, 1e-2f);  // more than two full turns, still 1 degree a second
}

TEST(TweenRotationTest, SpeedBasedEulerLoopsLikeARotator) {
  Tweens tweens;
  Box<Vec3> euler{};
  // At 10 degrees a second the 1 degree target makes a loop of 0.1 s. The increments join into
  // steady turning, 30 degrees in 3 s.
  tweens
      .RotateEuler(euler.Get(), euler.Set(), Vec3{0, 1, 0}, 10.0f)  // 10 degrees a second about y
      .SetEase(EaseType::Linear)
      .SetSpeedBased()
      .SetLoops(Tween::ENDLESS, LoopType::Incremental);
  RunFor(tweens, 3.0f, 0.02f);
  EXPECT_NEAR(euler.value.y, 30.0f, 1e-2f);
  EXPECT_EQ(euler.value.x, 0.0f);
}

TEST(TweenRotationTest, QuaternionTakesTheShortestWay) {
  Tweens tweens;
  Box<Quat> rot{Quat::RotationZ(350)};
  tweens.RotateQuat(rot.Get(), rot.Set(), Quat::RotationZ(10), 1.0f).SetEase(EaseType::Linear);
  tweens.Update(0.5f, 0.5f);
  // The short way from 350 to 10 is 20 degrees, so half way is 0 and +x stays put. The long way
  // would pass 180 and turn it to -x.
  ExpectVec3Near(rot.value * Vec3::Right(), Vec3::Right(), 1e-4f);  // through 0, not back through 180
  tweens.Update(0.5f, 0.5f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::fabs(Quat::Dot(rot.value, Quat::RotationZ(10))), 1.0f, 1e-5f);
}

// --- Punch --------------------------------------------------------------------------------------

TEST(TweenPunchTest, OscillatesAroundTheStartAndEndsExactlyThere) {
  const float elasticities[] = {0.0f, 0.5f, 1.0f};
  for (float elasticity : elasticities) {
    Tweens tweens;
    Box<Vec3> scale{Vec3{1, 1, 1}};
    // Both start at the resting scale, so minX stays at 1 if the punch does not swing below it.
    float maxX = 1, minX = 1;
    tweens
        .Punch(
            scale.Get(),
            [&](Vec3 v) {
              scale.value = v;
              maxX = std::max(maxX, v.x);
              minX = std::min(minX, v.x);
            },
            Vec3{0.5f, 0.5f, 0}, 1.0f, 10, elasticity)
        .SetEase(EaseType::Linear);
    // Small steps catch the swings near their peaks, and the extra 0.2 s lets the tween finish.
    RunFor(tweens, 1.2f, 0.005f);
    EXPECT_EQ(scale.value, (Vec3{1, 1, 1})) << elasticity;
    EXPECT_GT(maxX, 1.4f);
    EXPECT_LE(maxX, 1.5f + EPS);
    // Elasticity sets how far the value swings to the other side: 0 stays above the start, 0.5
    // reaches about 0.75 and 1 about 0.5.
    EXPECT_NEAR(minX, 1.0f - 0.5f * elasticity, 0.1f) << elasticity;
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST(TweenPunchTest, IsAwayFromTheStartHalfWayThrough) {
  for (EaseType ease : {EaseType::Linear, EaseType::OutQuad}) {
    Tweens tweens;
    Box<Vec3> scale{Vec3{1, 1, 1}};
    tweens.Punch(scale.Get(), scale.Set(), Vec3{0.5f, 0.5f, 0}, 0.4f).SetEase(ease);
    tweens.Update(0.2f, 0.2f);
    // Takes the absolute distance, as the swing may be on either side at this moment. A value back
    // at the start half way through would make the punch invisible there.
    EXPECT_GT(std::fabs(scale.value.x - 1.0f), 0.05f) << Ease::Name(ease);
  }
}

// --- Ids, kill, complete, tokens, independence --------------------------------------------------

TEST(TweenTest, KillById) {
  Tweens tweens;
  Box<float> a{0}, b{0}, c{0};
  tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).SetId("ui");
  tweens.To(b.Get(), b.Set(), 1.0f, 1.0f).SetId("ui");
  tweens.To(c.Get(), c.Set(), 1.0f, 1.0f).SetId("other");
  EXPECT_TRUE(tweens.IsTweening("ui"));
  EXPECT_FALSE(tweens.IsTweening("nothing"));
  // Returns how many tweens it stopped. Their boxes keep the values they had, here 0, as no update
  // has run.
  EXPECT_EQ(tweens.Kill("ui"), 2);
  EXPECT_FALSE(tweens.IsTweening("ui"));
  RunFor(tweens, 2.0f, 0.1f);
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_EQ(b.value, 0.0f);
  EXPECT_EQ(c.value, 1.0f);
}

TEST(TweenTest, KillWithCompleteJumpsToTheEnd) {
  Tweens tweens;
  Box<float> a{0};
  int completes = 0;
  tweens.To(a.Get(), a.Set(), 4.0f, 1.0f).SetId("x").SetLoops(2, LoopType::Incremental).OnComplete([&] {
    ++completes;
  });
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(tweens.Kill("x", true), 1);
  // Completing goes to the end of the last loop, not of the current one: two increments of 4 make
  // 8.
  EXPECT_EQ(a.value, 8.0f);
  EXPECT_EQ(completes, 1);
}

TEST(TweenTest, CompleteBeforeStartSkipsTheDelay) {
  Tweens tweens;
  Box<float> a{1};
  int starts = 0, completes = 0;
  Tween t =
      tweens.To(a.Get(), a.Set(), 9.0f, 1.0f).SetDelay(5.0f).SetRelative().OnStart([&] { ++starts; }).OnComplete([&] {
        ++completes;
      });
  // Completing during the delay still starts the tween first: OnStart runs, the current 1 is read,
  // and the relative target becomes 1 + 9 = 10.
  t.Complete();
  EXPECT_EQ(a.value, 10.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  t.Complete();  // stale handle: nothing happens
  EXPECT_EQ(completes, 1);
}

TEST(TweenTest, ExpiredLifeTokenStopsTheTweenSilently) {
  Tweens tweens;
  auto alive = std::make_shared<int>(0);
  Box<float> a{0};
  int updates = 0, completes = 0;
  Tween t =
      tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).SetLink(LifeToken(alive)).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
      });
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(updates, 1);
  float before = a.value;
  // Drops the sole owner, so the token has expired by the next update. That update would have
  // finished the tween, but neither the setter nor a callback may run, since they could refer to
  // the object that is gone.
  alive.reset();
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(a.value, before);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, KillLinkedStopsOnlyThatObjectsTweens) {
  Tweens tweens;
  auto first = std::make_shared<int>(0), second = std::make_shared<int>(0);
  Box<float> a{0}, b{0}, c{0};
  tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).SetLink(LifeToken(first));
  tweens.To(b.Get(), b.Set(), 1.0f, 1.0f).SetLink(LifeToken(first));
  tweens.To(c.Get(), c.Set(), 1.0f, 1.0f).SetLink(LifeToken(second));
  // The token is made afresh, so tweens are matched by the object it stands for, not by the token
  // passed to SetLink.
  EXPECT_EQ(tweens.KillLinked(LifeToken(first)), 2);
  tweens.Update(1.0f, 1.0f);
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_EQ(b.value, 0.0f);
  EXPECT_EQ(c.value, 1.0f);
}

TEST(TweenTest, EmptyTokenMeansNoLink) {
  Tweens tweens;
  Box<float> a{0};
  // An empty token must be told apart from an expired one, or the tween would stop at its first
  // update.
  tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).SetLink(LifeToken{});
  tweens.Update(2.0f, 2.0f);
  EXPECT_EQ(a.value, 1.0f);
}

TEST(TweenTest, IndependentUpdateIgnoresTheTimeScale) {
  Tweens tweens;
  Box<float> ui{0}, world{0};
  tweens.To(ui.Get(), ui.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear).SetUpdate(true);
  tweens.To(world.Get(), world.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear);
  // The first argument is scaled time and the second real time; SetUpdate(true) makes a tween
  // follow the second.
  tweens.Update(0.0f, 0.5f);  // paused game, real time passes
  EXPECT_NEAR(ui.value, 0.5f, EPS);
  EXPECT_EQ(world.value, 0.0f);
  tweens.Update(0.25f, 0.5f);  // slow motion
  EXPECT_EQ(ui.value, 1.0f);
  EXPECT_NEAR(world.value, 0.25f, EPS);
}

TEST(TweenTest, UpdateTypeSelectsTheFramePhase) {
  Tweens tweens;
  Box<float> late{0};
  tweens.To(late.Get(), late.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear).SetUpdate(UpdateType::Late);
  // An update without a phase leaves Late tweens alone, and the time given to it does not count
  // for them later.
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(late.value, 0.0f);
  tweens.Update(0.5f, 0.5f, UpdateType::Late);
  EXPECT_NEAR(late.value, 0.5f, EPS);
}

TEST(TweenTest, WithoutAutoKillACompletedTweenCanRestart) {
  Tweens tweens;
  Box<float> a{0};
  int completes = 0;
  // Without SetAutoKill(false) the finished tween would be removed, leaving the handle nothing to
  // restart.
  Tween t = tweens.To(a.Get(), a.Set(), 2.0f, 1.0f).SetEase(EaseType::Linear).SetAutoKill(false).OnComplete([&] {
    ++completes;
  });
  tweens.Update(1.0f, 1.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  t.Restart();
  // Restart writes the start value at once, without waiting for an update.
  EXPECT_EQ(a.value, 0.0f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(a.value, 1.0f, EPS);
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(completes, 2);
}

TEST(TweenTest, PauseHoldsTheTween) {
  Tweens tweens;
  Box<float> a{0};
  Tween t = tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear);
  tweens.Update(0.25f, 0.25f);
  t.Pause();
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(a.value, 0.25f, EPS);
  t.Play();
  tweens.Update(0.25f, 0.25f);
  // The 0.5 s spent paused is not made up, so the value is 0.25 + 0.25.
  EXPECT_NEAR(a.value, 0.5f, EPS);
}

// --- Callbacks that change the service ----------------------------------------------------------

TEST(TweenCallbackTest, CompleteCallbackStartsAnotherTweenThatWaitsForTheNextFrame) {
  Tweens tweens;
  Box<float> a{0}, b{0};
  tweens.To(a.Get(), a.Set(), 1.0f, 0.5f).SetEase(EaseType::Linear).OnComplete([&] {
    tweens.To(b.Get(), b.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear);
  });
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(a.value, 1.0f);
  // The new tween must not use time from the frame that created it, or it would already stand at
  // 0.5.
  EXPECT_EQ(b.value, 0.0f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(b.value, 0.5f, EPS);
}

TEST(TweenCallbackTest, TweenKillsItselfAndOthersFromItsUpdate) {
  Tweens tweens;
  Box<float> a{0}, b{0};
  int aUpdates = 0;
  // Many new tweens while records are being walked must not disturb the running callback.
  tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).OnStart([&] {
    for (int i = 0; i < 50; ++i) tweens.To(b.Get(), b.Set(), 1.0f, 1.0f).SetId("late");
  });
  Tween other = tweens.To(b.Get(), b.Set(), 1.0f, 1.0f);
  // Declared before it is assigned so that the callback can capture it by reference; by the time
  // an update runs, it holds the tween.
  Tween self;
  self = tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).OnUpdate([&] {
    ++aUpdates;
    self.Kill();
    other.Kill();
    // Runs when self and other are already dead, and must also take the 50 tweens that were added
    // earlier in this same update.
    tweens.KillAll();
  });
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(aUpdates, 1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_FALSE(tweens.IsTweening("late"));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenCallbackTest, CallbackReplacesItselfWhileRunning) {
  Tweens tweens;
  Box<float> a{0};
  int first = 0, second = 0;
  Tween t;
  t = tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).OnUpdate([&] {
    ++first;
    // Replaces the function that is being executed, so the service must keep the old one alive
    // until it returns. The new one takes over from the next update.
    t.OnUpdate([&] { ++second; });
  });
  tweens.Update(0.1f, 0.1f);
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// A tween played again from another's update moves in that same update when it was made later,
// from the next one when made earlier, whatever rests around it; and every tween played moves.
TEST(TweenCallbackTest, AResumedTweenMovesWhereItsPlaceInTheOrderSays) {
  struct Case {
    int count;
    int resumer;
    int resumed;
    std::vector<int> resting;
    bool movesAtOnce;
  };
  const Case cases[] = {
      {2, 0, 1, {}, true},
      {2, 1, 0, {}, false},
      {6, 3, 5, {0, 1, 2, 4}, true},
      {6, 4, 1, {0, 2, 3, 5}, false},
      {6, 5, 0, {1, 2, 3, 4}, false},
      {6, 0, 5, {1, 2, 3, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "resumer " << c.resumer << ", resumed " << c.resumed);
    Tweens tweens;
    // Sized in full before any closure is made, because growing the vector would move the boxes
    // and leave the closures with old addresses.
    std::vector<Box<float>> boxes(static_cast<size_t>(c.count));
    std::vector<Tween> handles;
    for (Box<float>& b : boxes) handles.push_back(tweens.To(b.Get(), b.Set(), 10.0f, 10.0f).SetEase(EaseType::Linear));
    bool resume = false;
    handles[static_cast<size_t>(c.resumer)].OnUpdate([&] {
      // Stays off for the first two updates, so that the pauses below take hold before the resumer
      // calls Play.
      if (resume) handles[static_cast<size_t>(c.resumed)].Play();
    });
    tweens.Update(1.0f, 1.0f);
    for (int i : c.resting) handles[static_cast<size_t>(i)].Pause();
    handles[static_cast<size_t>(c.resumed)].Pause();
    tweens.Update(1.0f, 1.0f);
    resume = true;
    tweens.Update(1.0f, 1.0f);
    // The resumed tween stood at 1. Updates go in order of creation, so a later tween still gets
    // its turn in this update and reaches 2, while an earlier one has been passed and waits.
    EXPECT_NEAR(boxes[static_cast<size_t>(c.resumed)].value, c.movesAtOnce ? 2.0f : 1.0f, EPS);
    EXPECT_NEAR(boxes[static_cast<size_t>(c.resumer)].value, 3.0f, EPS);
    for (int i : c.resting) EXPECT_NEAR(boxes[static_cast<size_t>(i)].value, 1.0f, EPS);
    // Also calls Play on tweens that are already running. The last update then expects a step of
    // exactly one unit from all of them, so a tween that was lost or listed twice would show.
    for (Tween& t : handles) t.Play();
    std::vector<float> before;
    for (const Box<float>& b : boxes) before.push_back(b.value);
    tweens.Update(1.0f, 1.0f);
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_NEAR(boxes[i].value, before[i] + 1.0f, EPS) << "tween " << i;
  }
}

TEST(TweenTest, StaleHandlesDoNotTouchRecycledRecords) {
  Tweens tweens;
  Box<float> a{0}, b{0};
  Tween old = tweens.To(a.Get(), a.Set(), 1.0f, 0.1f);
  tweens.Update(0.2f, 0.2f);
  EXPECT_FALSE(old.IsActive());
  Tween fresh = tweens.To(b.Get(), b.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear);
  // The finished tween's record may now belong to fresh, so an old handle must recognise that it
  // is out of date instead of killing the newcomer.
  old.Kill();
  // If this reached fresh, it would have loops left after 1 s and still be active at the end.
  old.SetLoops(5);
  EXPECT_TRUE(fresh.IsActive());
  tweens.Update(1.0f, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_FALSE(fresh.IsActive());
}

TEST(TweenTest, LaterTweenWinsOnASharedTarget) {
  Tweens tweens;
  Box<float> a{0};
  for (int i = 0; i < 3; ++i) tweens.To(a.Get(), a.Set(), static_cast<float>(i + 1), 1.0f).SetEase(EaseType::Linear);
  // All three write to the same box in this update, in order of creation, so the value from the
  // last one made, 3, remains.
  tweens.Update(1.0f, 1.0f);
  EXPECT_EQ(a.value, 3.0f);
}

}  // namespace
