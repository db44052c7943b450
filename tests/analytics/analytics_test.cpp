// Analytics and the rating prompt kept on this machine: events as JSON lines in the data directory,
// the continue count, the prompt's stored threshold and the game's own rate-us flag.
#include "analytics/analytics.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/analytics_event_logger.h"
#include "analytics/rate_prompt_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/rate_prompt.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

// A line that is not valid JSON makes parse throw, so the calling test fails without a check of
// its own.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  explicit AnalyticsTest(std::string dataDir = {}) : engine(EngineOptions{1, std::move(dataDir)}) {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
    WorldVariableConfig c;
    c.name = "ContinueCount";
    engine.worldVariables().Add(c);
  }
  // Simulates n frames at 60 per second. The tests create their components first and run one frame
  // before they look at the effect.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }
  Engine engine;
  Scene* scene = nullptr;
};

class AnalyticsFileTest : public ::testing::Test {
 protected:
  // A fixture member, so the directory outlives the engines that the test body creates and
  // destroys.
  ScopedTempDir dir;
};

// Two engines run one after the other on the same directory and stand for two starts of the game;
// the inner blocks end the first before the second begins.
TEST_F(AnalyticsFileTest, EventsAreAppendedAsJsonLinesWithTheirParameter) {
  {
    Engine engine(EngineOptions{1, dir.Path().string()});
    Analytics& a = Analytics::Ensure(engine);
    a.LogEvent("GameStart");
    a.LogEvent("Segment Death", "RockSingle", 1);
    EXPECT_EQ(a.counts().at("GameStart"), 1);
  }
  {
    Engine engine(EngineOptions{1, dir.Path().string()});
    Analytics::Ensure(engine).LogEvent("GameStart");
  }
  // Read after both engines are gone. Two lines from the first start and one from the second show
  // that a later start adds to the file instead of replacing it.
  auto lines = Lines(dir / Analytics::FILE_NAME);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "GameStart");
  // An event logged without a parameter has no "parameters" member at all, while the next one uses
  // the parameter's name as the key.
  EXPECT_FALSE(lines[0].contains("parameters"));
  EXPECT_EQ(lines[1]["event"], "Segment Death");
  EXPECT_EQ(lines[1]["parameters"]["RockSingle"], 1);
  EXPECT_EQ(lines[2]["event"], "GameStart");
}

TEST_F(AnalyticsTest, TheContinueEventCountsTheContinuesOfTheRun) {
  Analytics& a = Analytics::Ensure(engine);
  auto* logger = scene->CreateObject("Logger").AddComponent<AnalyticsEventLogger>();
  Frames(1);
  logger->IncreaseContinueCount();
  logger->IncreaseContinueCount();
  logger->LogContinueCount();
  ASSERT_FALSE(a.events().empty());
  const Analytics::Entry& last = a.events().back();
  EXPECT_EQ(last.name, "Continue");
  EXPECT_EQ(last.paramName, "Count");
  EXPECT_EQ(last.value, 2);
  // The test logs no GameStart itself, so this one comes from the setup above and must occur once.
  EXPECT_EQ(a.counts().at("GameStart"), 1);
}

// The two components differ in the flag alone. It is set before the first frame, and the untouched
// one shows that the default is off.
TEST_F(AnalyticsTest, AttributionSwitchedOffReportsNothing) {
  auto* off = scene->CreateObject("Off").AddComponent<AttributionInitializer>();
  auto* on = scene->CreateObject("On").AddComponent<AttributionInitializer>();
  on->enableAttribution = true;
  Frames(1);
  EXPECT_FALSE(off->launchReported);
  EXPECT_TRUE(on->launchReported);
}

TEST_F(AnalyticsTest, AStoredRateUsFlagOtherThanOneReadsFalse) {
  // The values 2 and -1 are there to catch a test for non-zero in place of a test for exactly 1.
  const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (auto [stored, shows] : cases) {
    engine.preferences().SetInt(RatePromptKeys::IS_SHOW_RATE_US, stored);
    // A new flow is made for each case after the flag is stored, so it starts in "Ask" with the
    // current value. Flows from earlier cases stay in the scene but are not looked at again.
    auto* fsm = scene->CreateObject("Flow").AddComponent<StateMachineHost>();
    fsm->AddState("Ask").AddAction<RatePromptCanRate>();
    fsm->AddState("Yes");
    fsm->AddState("No");
    fsm->FindState("Ask")->AddTransition("true", "Yes").AddTransition("false", "No");
    Frames(1);
    // One frame must be enough to leave "Ask"; the stored value is printed to tell which case
    // failed.
    EXPECT_EQ(fsm->activeStateName(), shows ? "Yes" : "No") << stored;
  }
}

TEST_F(AnalyticsTest, TheThresholdIsKeptAcrossStartsOnlyWhenStored) {
  RatePrompt& prompt = RatePrompt::Ensure(engine);
  prompt.eventsUntilPrompt = 7;
  scene->CreateObject("Updater").AddComponent<EventsUntilPromptUpdater>();
  Frames(1);
  // With no threshold stored yet, the updater must leave the 7 alone.
  EXPECT_EQ(prompt.eventsUntilPrompt, 7);
  auto* logger = scene->CreateObject("RateLogger").AddComponent<RateEventLogger>();
  logger->ChangeEventsUntilPromptValue(2);
  // Overwrites the value in memory, so the 2 expected below can come from nowhere but the stored
  // threshold.
  prompt.eventsUntilPrompt = 9;
  scene->CreateObject("Updater2").AddComponent<EventsUntilPromptUpdater>();
  Frames(1);
  EXPECT_EQ(prompt.eventsUntilPrompt, 2);
}

TEST_F(AnalyticsTest, ThePromptAppearsAtTheThresholdAndSetsTheRateUsFlag) {
  scene->CreateObject("Handler").AddComponent<RatePromptHandler>();
  RatePrompt& prompt = RatePrompt::Ensure(engine);
  prompt.eventsUntilPrompt = 3;
  int shown = 0;
  // Replaces the real prompt with a counter, so the test can tell how often it would appear.
  prompt.present = [&] { ++shown; };
  prompt.LogSignificantEvent(true);
  prompt.LogSignificantEvent(false);
  EXPECT_EQ(shown, 0);
  // The third call reaches the threshold of 3, which means the call with false counted too.
  // Showing the prompt also resets the count to 0.
  prompt.LogSignificantEvent(true);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(prompt.eventCount, 0);
  EXPECT_TRUE(RatePromptKeys::IsShowRateUs(engine.preferences()));
  prompt.Respond(RatePrompt::Answer::Rate);
  EXPECT_EQ(prompt.ratingPageRequests(), 1);
}

}  // namespace
