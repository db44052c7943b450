// The settings' rate offer: hidden until the rating prompt has been shown, then one press opens the
// rating page and the offer goes for good.
#include "scenes/rate_flow.h"

#include "analytics/rate_prompt_pieces.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rate_prompt.h"
#include "platform/ui/ui_element.h"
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

}  // namespace
