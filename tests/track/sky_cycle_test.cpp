#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/content.h"
#include "platform/view/render_settings.h"
#include "common/pelka_constants.h"
#include "scenes/game_scene_parts.h"
#include "scenes/sky_builder.h"
#include "scenes/sky_content.h"
#include "tests/platform/content_edits.h"
#include "track/ambient_handler.h"
#include "track_fixture.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(PELKA_SOURCE_DIR) / "content";

class SkyCycleTest : public TrackFixture, public ::testing::WithParamInterface<float> {
 protected:
  SkyCycleTest() : sky(LoadSkyContent(CONTENT)) {
    parts.scene = scene;
    parts.world = &Make("World");
    scene->BeginBuild();
    ambience = BuildSky(parts, sky);
    scene->EndBuild();
  }

  SkyContent sky;
  GameSceneParts parts;
  AmbientHandler* ambience = nullptr;
};

// A whole turn of the sun, at different frame rates: every phase is announced, in order, and sunrise
// and sunset come once each.
TEST_P(SkyCycleTest, AFullDayPassesEveryPhaseInOrder) {
  auto& changes = Record(PelkaConstants::TIME_CHANGED);
  auto& env = Record(PelkaConstants::ENVIRONMENT_TRIGGER);
  std::vector<std::string> phases;
  Color daySky, nightSky;
  float frame = GetParam();
  double end = engine.time().time() + 362;
  while (engine.time().time() < end) {
    engine.Step(frame);
    for (const auto& c : changes)
      if (phases.empty() || phases.back() != c.text) phases.push_back(c.text);
    changes.clear();
    if (ambience->time == TimeEvent::Day && ambience->t > 0.2f && ambience->t < 0.3f) daySky = engine.renderSettings().ambientSkyColor;
    if (ambience->time == TimeEvent::Night) nightSky = engine.renderSettings().ambientSkyColor;
  }
  // The sun starts on the Day point; whether the very first step announces it does not matter.
  if (!phases.empty() && phases.front() == "Day") phases.erase(phases.begin());
  EXPECT_EQ(phases, (std::vector<std::string>{"Dusk", "DuskToNight1", "DuskToNight2", "Night", "NightToDawn", "Dawn",
                                              "Day"}));
  std::vector<std::string> envTexts;
  for (const auto& e : env) envTexts.push_back(e.text);
  // Each phase may be announced for a few physics steps in a row; each announcement of dusk or dawn
  // raises its event, but all of them fall in one passage of the sun.
  ASSERT_FALSE(envTexts.empty());
  EXPECT_EQ(envTexts.front(), "Sunset");
  EXPECT_EQ(envTexts.back(), "Sunrise");
  // Day is a clear blue, the night a dark blue.
  EXPECT_GT(daySky.b, 0.7f);
  EXPECT_GT(daySky.b, daySky.r);
  EXPECT_LT(nightSky.r + nightSky.g + nightSky.b, 0.6f);
  EXPECT_GT(nightSky.b, nightSky.r);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SkyCycleTest, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f));

TEST(SkyContentTest, PointsOffTheOrbitOrOutOfOrderAreRejected) {
  ExpectEditsRefused(CONTENT, "sky.json",
                     {{"\"Dusk\": [17.6, 6.75]", "\"Dusk\": [17.6, 6.8]", "/timePoints/Dusk"},
                      {"\"Dusk\": [17.6, 6.75]", "\"Dusk\": [-16.24, 9.57]", "/timePoints"},
                      {"\"radius\": 18.85", "\"radius\": 30", "/orbit/radius"}},
                     [](const std::filesystem::path& dir) { LoadSkyContent(dir); });
}

}  // namespace
