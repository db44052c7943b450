/*
 * Checks the small components that animate the scenery around the track: scrolling layers, pulsing
 * alpha and scale, a flickering light and the turning sun rig. Each test puts the component on an
 * object in the fixture's scene, runs frames and compares the result with the value worked out
 * from the speed or the elapsed time.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/shape_renderer.h"
#include "platform/spline/spline_follower.h"
#include "platform/view/light.h"
#include "track/alpha_lerp.h"
#include "track/blue_light_flicker.h"
#include "track/material_parallax.h"
#include "track/sin_lerp.h"
#include "track/sun_moon_mover.h"
#include "track_fixture.h"

namespace {

using AmbiencePiecesTest = TrackFixture;

TEST_F(AmbiencePiecesTest, ParallaxScalesWithTheRiderUpToItsSpeed) {
  auto* follower = Make("rider").AddComponent<SplineFollower>();
  // The layer reads followSpeed itself, so the follower needs neither a spline nor any movement.
  follower->follow = false;
  auto* layer = Make("hills").AddComponent<MaterialParallax>();
  layer->speed = 0.5f;
  layer->splineFollower = follower;
  struct Case {
    float followSpeed, expected;
  };
  // The speed counts as a share of 12, held between 0 and 1: 6 gives 0.5 * 6 / 12 = 0.25, 30 stays
  // at 0.5 and -4 gives 0.
  for (Case c : {Case{6, 0.25f}, Case{12, 0.5f}, Case{30, 0.5f}, Case{-4, 0}}) {
    follower->followSpeed = c.followSpeed;
    Steps(1);
    EXPECT_FLOAT_EQ(layer->speedRelative, c.expected) << c.followSpeed;
  }
}

TEST_F(AmbiencePiecesTest, ParallaxWrapsToZeroNotToTheRemainder) {
  auto* follower = Make("rider").AddComponent<SplineFollower>();
  follower->follow = false;
  follower->followSpeed = 12;
  auto* layer = Make("clouds").AddComponent<MaterialParallax>();
  layer->speed = 6;
  layer->splineFollower = follower;
  layer->offset = {0.95f, 0.3f};
  Steps(1);  // 0.95 + 6 / 60 = 1.05
  // Past 1 the offset restarts at 0 and the excess of 0.05 is dropped.
  EXPECT_FLOAT_EQ(layer->offset.x, 0);
  EXPECT_FLOAT_EQ(layer->offset.y, 0.3f);
}

TEST_F(AmbiencePiecesTest, AlphaLerpPeaksAtStartPlusAmplitude) {
  scene->BeginBuild();
  GameObject& sprite = Make("glow");
  sprite.AddComponent<ShapeRenderer>()->color = {0.2f, 0.4f, 0.6f, 1};
  auto* pulse = sprite.AddComponent<AlphaLerp>();
  scene->EndBuild();
  // sin(t / 5) peaks at t = 2.5 pi.
  float peak = 0;
  // The peak comes at about 7.85 s; the extra 0.2 s makes sure that the loop passes it. The
  // highest value over all frames is kept, as no frame need fall exactly on the peak.
  while (engine.time().timeSinceLevelLoad() < 2.5 * PI_F + 0.2) {
    Steps(1);
    peak = std::max(peak, sprite.GetComponent<ShapeRenderer>()->color.a);
  }
  // Start alpha 1 plus an amplitude of 10: the alpha is not limited to 1.
  EXPECT_NEAR(peak, 11, 1e-3);
  Color c = sprite.GetComponent<ShapeRenderer>()->color;
  EXPECT_EQ((Vec3{c.r, c.g, c.b}), (Vec3{0.2f, 0.4f, 0.6f}));
  EXPECT_FLOAT_EQ(pulse->startAlpha, 1);
}

TEST_F(AmbiencePiecesTest, SinLerpPulsesEveryAxisAroundTheStartScale) {
  GameObject& o = Make("pulse");
  o.transform().SetLocalScale({1, 2, 3});
  auto* pulse = o.AddComponent<SinLerp>();
  pulse->amplitude = 0.5f;
  pulse->period = 1;
  RunFor(PI_F / 2);
  Vec3 s = o.transform().localScale();
  // Uses the engine's own clock, since whole frames need not end exactly at pi / 2. The wave is
  // added to each axis, not multiplied: x goes from 1 to about 1.5, z from 3 to about 3.5.
  double wave = 0.5 * std::sin(engine.time().timeSinceLevelLoad());
  EXPECT_NEAR(s.x, 1 + wave, 1e-4);
  EXPECT_NEAR(s.z, 3 + wave, 1e-4);
}

TEST_F(AmbiencePiecesTest, BlueFlickerStopsAfterFiveSecondsAndKeepsItsLastIntensity) {
  scene->BeginBuild();
  GameObject& lamp = Make("lamp");
  auto* light = lamp.AddComponent<Light>();
  // Far above the flicker's range, so a value of 3 or less proves that the component has written
  // to the light.
  light->intensity = 99;
  lamp.AddComponent<BlueLightFlicker>();
  scene->EndBuild();
  RunFor(1);
  EXPECT_LE(light->intensity, 3);
  // Brings the total to 5.1 s, just past the end, when the component has removed itself.
  RunFor(4.1);
  EXPECT_EQ(lamp.GetComponent<BlueLightFlicker>(), nullptr);
  float last = light->intensity;
  RunFor(1);
  EXPECT_EQ(light->intensity, last);
}

TEST_F(AmbiencePiecesTest, RigTurnsOneDegreePerSecondClockwiseWithoutEnd) {
  GameObject& pivot = Make("pivot");
  GameObject& sun = Make("sun", &pivot, {10, 0, 0});
  pivot.AddComponent<SunMoonMover>();
  struct Case {
    double seconds;
    float angle;  // degrees, counter-clockwise from +x
  };
  double elapsed = 0;
  // The cases hold total times, so only the difference is run. 450 s is one and a quarter turns
  // and must end where 90 s did, at (0, -10).
  for (Case c : {Case{90, -90}, Case{270, -270}, Case{450, -450}}) {
    RunFor(c.seconds - elapsed);
    elapsed = c.seconds;
    Vec3 p = sun.transform().position();
    EXPECT_NEAR(p.x, 10 * std::cos(c.angle * DEG2RAD), 0.05) << c.seconds;
    EXPECT_NEAR(p.y, 10 * std::sin(c.angle * DEG2RAD), 0.05) << c.seconds;
  }
}

}  // namespace
