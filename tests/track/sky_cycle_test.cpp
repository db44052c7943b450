#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/core/content.h"
#include "platform/view/render_settings.h"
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

// A whole turn of the sun, at different frame rates: every phase is announced once, in order, and
// sunrise and sunset come once each.
TEST_P(SkyCycleTest, AFullDayPassesEveryPhaseOnceInOrder) {
  auto& changes = Record(PelkaConstants::TIME_CHANGED);
  auto& env = Record(PelkaConstants::ENVIRONMENT_TRIGGER);
  Color daySky, nightSky;
  float frame = GetParam();
  double end = engine.time().time() + 362;
  while (engine.time().time() < end) {
    engine.Step(frame);
    if (ambience->time == TimeEvent::Day && ambience->t > 0.2f && ambience->t < 0.3f)
      daySky = engine.renderSettings().ambientSkyColor;
    if (ambience->time == TimeEvent::Night) nightSky = engine.renderSettings().ambientSkyColor;
  }
  std::vector<std::string> phases;
  for (const auto& c : changes) phases.push_back(c.text);
  // The sun starts on the Day point; whether the very first step announces it does not matter.
  if (!phases.empty() && phases.front() == "Day") phases.erase(phases.begin());
  EXPECT_EQ(phases,
            (std::vector<std::string>{"Dusk", "DuskToNight1", "DuskToNight2", "Night", "NightToDawn", "Dawn", "Day"}));
  std::vector<std::string> envTexts;
  for (const auto& e : env) envTexts.push_back(e.text);
  EXPECT_EQ(envTexts, (std::vector<std::string>{"Sunset", "Sunrise"}));
  // Day is a clear blue, the night a dark blue.
  EXPECT_GT(daySky.b, 0.7f);
  EXPECT_GT(daySky.b, daySky.r);
  EXPECT_LT(nightSky.r + nightSky.g + nightSky.b, 0.6f);
  EXPECT_GT(nightSky.b, nightSky.r);
}

// The sun's later passes sit on the points differently from its first; each still counts once.
TEST_P(SkyCycleTest, ThreeDusksAreThreeSunsets) {
  auto& changes = Record(PelkaConstants::TIME_CHANGED);
  auto& env = Record(PelkaConstants::ENVIRONMENT_TRIGGER);
  double end = engine.time().time() + 900;
  while (engine.time().time() < end) engine.Step(GetParam());
  auto count = [](const std::vector<Received>& list, const char* text) {
    return std::count_if(list.begin(), list.end(), [text](const Received& r) { return r.text == text; });
  };
  EXPECT_EQ(count(changes, "Dusk"), 3);
  EXPECT_EQ(count(env, "Sunset"), 3);
  EXPECT_EQ(count(changes, "Dawn"), 2);
  EXPECT_EQ(count(env, "Sunrise"), 2);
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
