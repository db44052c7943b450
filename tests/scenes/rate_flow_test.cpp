// The settings' rate offer: hidden until the rating prompt has been shown, then one press opens the
// rating page and the offer goes for good. The prompt's answers in the real menu decide whether it
// asks again.
#include "scenes/rate_flow.h"

#include <limits>
#include <memory>
#include <string>

#include "analytics/rate_prompt_pieces.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rate_prompt.h"
#include "platform/ui/ui_element.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/menu_return.h"
#include "tests/ui/ui_fixture.h"

namespace {

class RateFlowTest : public UiFixture {
 protected:
  RateFlowTest() {
    panel = &scene->CreateObject("SettingsPanel", canvas);
    auto* element = panel->AddComponent<UiElement>();
    element->elementName = "SettingsPanel";
    element->startHidden = true;
    rate_flow::AddSettingsRow(scene->CreateObject("Rows", panel));
    Frames(1);
  }
  bool Offered() {
    GameObject* row = scene->Find(rate_flow::BUTTON);
    return row && row->activeInHierarchy();
  }
  void OpenSettings() {
    engine.uiElements().Hide("SettingsPanel", true);
    engine.uiElements().Show("SettingsPanel", true);
    Frames(2);
  }
  GameObject* panel = nullptr;
};

TEST_F(RateFlowTest, TheOfferWaitsForThePromptThenOpensTheRatingPageOnce) {
  OpenSettings();
  EXPECT_FALSE(Offered());
  // A stored value other than 1 is no.
  engine.preferences().SetInt(RatePromptKeys::IS_SHOW_RATE_US, 2);
  OpenSettings();
  EXPECT_FALSE(Offered());

  engine.preferences().SetInt(RatePromptKeys::IS_SHOW_RATE_US, 1);
  OpenSettings();
  ASSERT_TRUE(Offered());
  engine.gestures().QueueButton(rate_flow::BUTTON);
  Frames(2);
  EXPECT_EQ(RatePrompt::Ensure(engine).ratingPageRequests(), 1);
  EXPECT_EQ(engine.preferences().GetInt(RatePromptKeys::IS_SHOW_RATE_US, -1), 0);
  EXPECT_FALSE(Offered());
  OpenSettings();
  EXPECT_FALSE(Offered());
}

// The menu as it is built after a number of finished runs (its news); the tutorial is done.
class RatePromptAnswerTest : public ::testing::Test {
 protected:
  RatePromptAnswerTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {}
  void Start() {
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>();
    engine->preferences().SetInt(std::string(main_menu_scene::TUTORIAL) + "_COMPLETED", 1);
    game_scene::Register(*engine, content);
    main_menu_scene::Register(*engine, content, "");
  }
  void BackFromRuns(int runs) {
    MenuReturn::Ensure(*engine).finishedRuns = runs;
    scene = &engine->scenes().LoadSceneNow(main_menu_scene::NAME);
    Steps(30);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
  }
  bool Prompted() {
    GameObject* later = scene->Find("Later");
    return later && !later->isDestroyed() && later->activeInHierarchy();
  }

  GameContent content;
  std::unique_ptr<Engine> engine;
  Scene* scene = nullptr;
};

TEST_F(RatePromptAnswerTest, ARatingOrANoEndsTheAskingALaterAsksAgainAfterAsManyRuns) {
  struct Case {
    const char* answer;
    bool asksAgain;
    int ratingPages;
  };
  for (Case c : {Case{"Rate", false, 1}, Case{"No", false, 0}, Case{"Later", true, 0}}) {
    Start();
    int threshold = RatePrompt::Ensure(*engine).eventsUntilPrompt;
    BackFromRuns(threshold - 1);
    EXPECT_FALSE(Prompted()) << c.answer;
    BackFromRuns(1);
    ASSERT_TRUE(Prompted()) << c.answer;
    engine->gestures().QueueButton(c.answer);
    Steps(30);
    EXPECT_FALSE(Prompted()) << c.answer;
    EXPECT_EQ(RatePrompt::Ensure(*engine).ratingPageRequests(), c.ratingPages) << c.answer;
    // The end of the asking is kept for the next start; a later keeps nothing.
    EXPECT_EQ(engine->preferences().GetInt(RatePromptKeys::EVENTS_UNTIL_PROMPT, -1),
              c.asksAgain ? -1 : std::numeric_limits<int>::max())
        << c.answer;

    BackFromRuns(threshold);
    EXPECT_EQ(Prompted(), c.asksAgain) << c.answer;
  }
}

}  // namespace
