/*
 * Checks how ambient light and fog follow the sun. A TIME_CHANGED message sets the phase; within a
 * blending phase, the sun's place between two time points gives t, which mixes two palettes into
 * the engine's render settings. The tests place the sun, run one frame and read the settings, so
 * the frame must come between the two.
 */
#include "track/ambient_handler.h"

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/view/render_settings.h"
#include "track_fixture.h"

namespace {

// Points 0..6 on a square-ish loop; each palette has distinct colours so blends are visible.
class AmbientHandlerTest : public TrackFixture {
 protected:
  AmbientHandlerTest() {
    // The sun, points and palettes are all assigned before EndBuild, so the handler has them when
    // it starts.
    scene->BeginBuild();
    sun = &Make("sun");
    handler = Make("ambience").AddComponent<AmbientHandler>();
    handler->sun = sun;
    const Vec3 points[7] = {{-10, -2, 0}, {-8, 6, 0}, {8, 4, 0}, {10, 0, 0}, {9, -3, 0}, {6, -8, 0}, {-6, -8, 0}};
    for (Vec3 p : points) handler->timePoints.push_back(&Make("point", nullptr, p));
    handler->dawnAmbientColors = Palette(0.1f);
    handler->dayAmbientColors = Palette(0.2f);
    handler->duskAmbientColors = Palette(0.3f);
    handler->duskToNight1AmbientColors = Palette(0.4f);
    handler->duskToNight2AmbientColors = Palette(0.5f);
    handler->nightAmbientColors = Palette(0.6f);
    scene->EndBuild();
    Steps(1);  // started: the day begins
  }

  // Each colour uses a channel of its own, so a mix-up of sky, equator and fog would show. The
  // alpha of 0.5 shows that alpha is carried along too.
  static std::vector<Color> Palette(float v) { return {{v, 0, 0, 1}, {0, v, 0, 1}, {0, 0, v, 0.5f}}; }

  void SunAt(Vec3 p) {
    sun->transform().SetPosition(p);
    Steps(1);
  }

  // Three colours serve four settings: equator and ground share the second, and fog takes the
  // third.
  static void ExpectPalette(const RenderSettings& r, const std::vector<Color>& p) {
    EXPECT_EQ(r.ambientSkyColor, p[0]);
    EXPECT_EQ(r.ambientEquatorColor, p[1]);
    EXPECT_EQ(r.ambientGroundColor, p[1]);
    EXPECT_EQ(r.fogColor, p[2]);
  }

  GameObject* sun = nullptr;
  AmbientHandler* handler = nullptr;
};

TEST_F(AmbientHandlerTest, DayBlendsFromTheDayToTheDuskPalette) {
  const RenderSettings& render = engine.renderSettings();
  SunAt(handler->timePoints[1]->transform().position());
  EXPECT_EQ(handler->time, TimeEvent::Day);
  EXPECT_FLOAT_EQ(handler->t, 0);
  ExpectPalette(render, handler->dayAmbientColors);
  SunAt(handler->timePoints[2]->transform().position());
  EXPECT_FLOAT_EQ(handler->t, 1);
  ExpectPalette(render, handler->duskAmbientColors);
  // x = 0 lies halfway from -8 to 8 and y = 5 halfway from 6 to 4, so both shares are 0.5. The
  // sky's red is then midway between 0.2 and 0.3.
  SunAt({0, 5, 0});  // halfway in x and in y
  EXPECT_FLOAT_EQ(handler->t, 0.5f);
  EXPECT_FLOAT_EQ(render.ambientSkyColor.r, 0.25f);
  EXPECT_FLOAT_EQ(render.fogColor.a, 0.5f);
}

TEST_F(AmbientHandlerTest, EqualHeightsHoldTheBlendToHalf) {
  // With both points at y = 6 there is no height difference to divide by, so ty stays 0. t is the
  // mean of the two shares and cannot pass 0.5; at x = 12, beyond the point, the share in x is
  // held at 1.
  handler->timePoints[2]->transform().SetPosition({8, 6, 0});
  for (float x : {-8.0f, 0.0f, 8.0f, 12.0f}) {
    SunAt({x, 9, 0});
    EXPECT_FLOAT_EQ(handler->ty, 0) << x;
    EXPECT_LE(handler->t, 0.5f) << x;
  }
  EXPECT_FLOAT_EQ(handler->t, 0.5f);
}

TEST_F(AmbientHandlerTest, PhasesComeFromTheMessagesAndDawnAndDuskRaiseSunriseAndSunset) {
  auto& env = Record(PelkaConstants::ENVIRONMENT_TRIGGER);
  MessageBus& bus = engine.messageBus();
  struct Case {
    TimeEvent phase;
    const char* sent;  // nullptr: nothing
  };
  // Dusk comes twice with Night between, so Sunset has to be sent on each entry and not just the
  // first.
  for (Case c : {Case{TimeEvent::Dawn, "Sunrise"}, Case{TimeEvent::Day, nullptr}, Case{TimeEvent::Dusk, "Sunset"},
                 Case{TimeEvent::Night, nullptr}, Case{TimeEvent::Dusk, "Sunset"}}) {
    env.clear();
    // No frame runs before the checks, so the handler must set its phase, reset t and send its own
    // message while this one is being delivered.
    bus.Publish(PelkaConstants::TIME_CHANGED, nullptr, TimeEventData(c.phase));
    EXPECT_EQ(handler->time, c.phase);
    EXPECT_FLOAT_EQ(handler->t, 0);
    ASSERT_EQ(env.size(), c.sent ? 1u : 0u) << TimeEventName(c.phase);
    if (c.sent) {
      EXPECT_EQ(env[0].text, c.sent);
      EXPECT_EQ(env[0].sender, handler);
    }
  }
}

TEST_F(AmbientHandlerTest, NightKeepsTheLastColours) {
  engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, TimeEventData(TimeEvent::DuskToNight2));
  // Point 5 ends the DuskToNight2 blend, so t is 1 there and the night palette is reached in full.
  SunAt(handler->timePoints[5]->transform().position());
  ExpectPalette(engine.renderSettings(), handler->nightAmbientColors);
  engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, TimeEventData(TimeEvent::Night));
  // This place is away from the time points, so a blend that still followed the sun could show
  // here as changed colours.
  SunAt({0, 0, 0});
  ExpectPalette(engine.renderSettings(), handler->nightAmbientColors);
}

}  // namespace
