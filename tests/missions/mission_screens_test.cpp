// What the player sees of missions: the mission screen and its skip, the rows, the in-run list and
// the completion notification.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mission_fixture.h"
#include "missions/level_info.h"
#include "missions/mission_content.h"
#include "missions/mission_display.h"
#include "missions/mission_display_controller.h"
#include "missions/mission_notification.h"
#include "missions/mission_screen.h"
#include "missions/mission_skip_popup.h"
#include "platform/core/log.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/storage/store_package.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "scenes/game_scene_parts.h"
#include "scenes/mission_builder.h"
#include "scenes/mission_screen_builder.h"

namespace {

// Opens the mission menu over a small ladder of five levels and an endless one. The builder runs
// again at each load and replaces the menu parts, so pointers to rows or pop-ups from an earlier
// load must not be kept. The ladder is read at that time, so a test can still change it before
// OpenScreen.
class MissionScreenTest : public MissionFixture {
 protected:
  MissionScreenTest() {
    content.levels.push_back(JumpLevel(1, "l1"));
    // The second level is accumulated, so its rows carry a percentage and can be told from those
    // of the first level.
    content.levels.push_back(JumpLevel(2, "l2", 1, 3, MissionType::Accumulated));
    for (int n = 3; n <= 5; ++n) content.levels.push_back(JumpLevel(n, "l" + std::to_string(n)));
    content.endlessLevel = JumpLevel(401, "e");
    engine.scenes().Register("Menu", [this](Scene& s) { menu = BuildMissionScreen(s, content); });
    engine.messageBus().Listen(PelkaConstants::CHECK_MISSION_STATUS, this, [this](const Message&) { ++checks; });
  }

  // Preferences and funds have to be set before this call. The frame between loading and showing
  // lets the new components start first.
  void OpenScreen() {
    engine.scenes().LoadSceneNow("Menu");
    engine.Step(FRAME);
    menu.screen->OnShow();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(FRAME);
  }
  std::string Row(int i) const { return menu.rows[i]->missionText->text(); }
  bool SkipShown(int i) const { return menu.rows[i]->skipButton->gameObject().activeSelf(); }
  // Presses the row's skip and confirms the pop-up, as a player would.
  void Skip(int row) {
    // The button name ends in the row number, so rows count from zero here too.
    engine.PressButton("SkipButton" + std::to_string(row));
    engine.Step(FRAME);
    engine.PressButton("SkipConfirmButton");
    Frames(2);
  }

  MissionContent content;
  MissionScreenParts menu;
  int checks = 0;
};

TEST_F(MissionScreenTest, SkipNeedsAndCostsTheLevelIndexPlusSix) {
  struct Case {
    int index;
    int gems;
    bool skipped;
    int price;
  };
  // The price is the level index plus 6: index 0 costs 6 and index 4 costs 10. Both sides of the
  // limit are covered: 5 gems are too few for 6, exactly 6 are enough, and 9 are too few for 10.
  // With 25 gems the skip leaves 15.
  const Case cases[] = {{0, 5, false, 6}, {0, 6, true, 6}, {4, 9, false, 10}, {4, 25, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << ", gems " << c.gems);
    prefs().DeleteAll();
    prefs().SetInt(PelkaConstants::PREFS_LEVEL, c.index);
    SetVar("Gems", c.gems);
    SetVar("Coins", 0);
    // The balance is held both in the world variable and in the store. Both are set here, and both
    // are checked after the purchase, since they have to stay equal.
    engine.store().SetFunds("gems", c.gems);
    OpenScreen();
    int shortOfFunds = 0, confirmations = 0;
    // The listeners belong to the rows of this load and are attached again for each case, as
    // OpenScreen has just built new rows.
    menu.rows[0]->onInsufficientFunds.Add([&] { ++shortOfFunds; });
    menu.rows[0]->onSkipConfirmation.Add([&] { ++confirmations; });
    engine.PressButton("SkipButton0");
    engine.Step(FRAME);
    EXPECT_EQ(shortOfFunds, c.skipped ? 0 : 1);
    EXPECT_EQ(confirmations, c.skipped ? 1 : 0);
    MissionSkipPopup* popup = menu.OpenPopup();
    ASSERT_EQ(popup != nullptr, c.skipped);
    if (!c.skipped) {
      // A refused skip takes nothing and opens no pop-up, so the remaining checks do not apply.
      EXPECT_EQ(Var("Gems"), c.gems);
      continue;
    }
    EXPECT_EQ(popup->cost, c.price);
    EXPECT_EQ(popup->skipText->text(), "Do you wish to skip the mission for: " + std::to_string(c.price));
    LogCapture log;
    engine.PressButton("SkipConfirmButton");
    Frames(2);
    EXPECT_TRUE(log.Contains("Deducting gems"));
    EXPECT_EQ(Var("Gems"), c.gems - c.price);
    EXPECT_EQ(engine.store().GetFunds("Gems"), c.gems - c.price);
    EXPECT_EQ(Stored(menu.rows[0]->_mission->missionData->ID), -1);
    EXPECT_TRUE(menu.rows[0]->missionText->strikethrough);
    EXPECT_FALSE(SkipShown(0));
    // A skipped mission pays its own reward like one that was played. For the first row of these
    // levels that is 10, on top of the coins reset to 0 above.
    EXPECT_EQ(Var("Coins"), menu.rows[0]->_mission->missionData->coinReward);
    EXPECT_EQ(menu.OpenPopup(), nullptr) << "the pop-up closes";
  }
}

TEST_F(MissionScreenTest, SkippingTheLastOpenMissionMovesToTheNextLevel) {
  prefs().SetInt(PelkaConstants::PREFS_LEVEL, 0);
  // With the first two missions stored as complete, the third is the only open one, and skipping
  // it finishes the level.
  prefs().SetInt("l1a", -1);
  prefs().SetInt("l1b", -1);
  SetVar("Gems", 50);
  OpenScreen();
  EXPECT_EQ(menu.levelText->text(), "Level 1");
  EXPECT_TRUE(menu.rows[0]->missionText->strikethrough);
  EXPECT_FALSE(SkipShown(0));
  EXPECT_TRUE(SkipShown(2));
  Skip(2);
  EXPECT_EQ(checks, 1);
  // The preference holds an index from zero while levels are numbered from one, so index 1 goes
  // with level number 2.
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 1);
  EXPECT_EQ(menu.system->currentLevelNumber(), 2);
  // Skipping stays off while the list is being replaced, until the rows of the new level are
  // shown.
  EXPECT_FALSE(menu.display->enableSkip);
  // Once the list is back, it asks again and shows the new level.
  Frames(30);
  EXPECT_EQ(menu.levelText->text(), "Level 2");
  EXPECT_EQ(Row(0), "Do l2a (0%)");
  EXPECT_FALSE(menu.rows[0]->missionText->strikethrough);
  EXPECT_TRUE(SkipShown(0));
  // The skip was priced for index 0, the level it was made on, and not for the level reached by
  // it: 50 - 6 = 44.
  EXPECT_EQ(Var("Gems"), 44);
}

TEST_F(MissionScreenTest, EndlessLevelShowsItsTitleWithoutSkips) {
  struct Case {
    int levelNumber;
    const char* title;
    bool skips;
  };
  // The two numbers lie on either side of the border: 400 is still shown as an ordinary level with
  // skips, 401 as the endless one.
  for (Case c : {Case{401, "Endless Mode", false}, Case{400, "Level 400", true}}) {
    SCOPED_TRACE(c.levelNumber);
    OpenScreen();
    LevelInfo info{c.levelNumber, menu.system->MissionList()};
    // The details are sent directly and override what the screen showed on opening. Only a pointer
    // to the local variable travels, which works because listeners run before Publish returns.
    engine.messageBus().Publish(PelkaConstants::SEND_MISSION_DETAILS, nullptr, MessageData::Pointer(&info));
    EXPECT_EQ(menu.levelText->text(), c.title);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SkipShown(i), c.skips) << i;
  }
}

TEST_F(MissionScreenTest, RowsShowPercentagesOnlyForAccumulatedMissions) {
  Level level;
  level.missionsThisLevel.push_back(Mission1("acc", MissionType::Accumulated, 1, Goal<JumpGoal>("acc_g", 22)));
  level.missionsThisLevel.push_back(Mission1("single", MissionType::Single, 1, Goal<JumpGoal>("single_g", 22)));
  level.missionsThisLevel.push_back(Mission1("once", MissionType::OneTime, 1, Goal<JumpGoal>("once_g", 22)));
  // All three missions have the same target of 22, and two have the same stored 9, so the mission
  // type alone decides whether a percentage appears. 9 / 22 is 40.9 %, which is cut off and not
  // rounded to 41.
  prefs().SetInt("acc_g", 9);
  prefs().SetInt("single_g", 9);
  // Put at the front, the level takes index 0, where the ladder starts when no level is stored.
  // This has to happen before the screen is opened.
  content.levels.insert(content.levels.begin(), std::move(level));
  OpenScreen();
  EXPECT_EQ(Row(0), "Do acc (40%)") << "40.9 % shows as 40";
  EXPECT_EQ(Row(1), "Do single");
  EXPECT_EQ(Row(2), "Do once");
}

TEST_F(MissionScreenTest, ThreeCompletedRowsCloseTheListAndAskForARefresh) {
  OpenScreen();
  int refreshes = 0;
  // Attached after opening, so only the refresh caused by the call below is counted.
  menu.display->onListRefresh.Add([&] { ++refreshes; });
  // The flags are set on the loaded missions directly, without going through goals or preferences,
  // to reach the state of a full list in one step.
  for (size_t i = 0; i < 3; ++i) menu.system->levelMissions[i]->isCompleted = true;
  menu.display->DisplayMissionList(menu.system->MissionList());
  EXPECT_EQ(refreshes, 1);
  // The counter goes back to zero once the list is full; left at three, it would spoil the count
  // for the next level's rows.
  EXPECT_EQ(menu.display->missionCompleteCounter, 0);
  // The screen's refresh asks the system to check, which moves the ladder on.
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 1);
}

// Builds the in-run side of missions in a bare scene. The scene is loaded in the constructor, so
// each test starts with a rider, a canvas and a running mission system.
class RunMissionsTest : public MissionFixture {
 protected:
  RunMissionsTest() {
    content.levels.push_back(JumpLevel(1, "l1", 1, 3, MissionType::Accumulated));
    content.endlessLevel = JumpLevel(401, "e");
    engine.scenes().Register("Run", [this](Scene& s) {
      // BuildMissions works on these parts, so scene, world and rider have to be filled in first,
      // and the canvas has to exist before the mission list can be placed under it.
      parts.scene = &s;
      parts.world = &s.CreateObject("World");
      parts.rider = &s.CreateObject("Pelka", parts.world);
      parts.rider->AddComponent<JumpController>();
      s.CreateObject("Canvas").AddComponent<Canvas>();
      BuildMissions(parts, content);
    });
    engine.scenes().LoadSceneNow("Run");
    engine.Step(FRAME);
  }

  MissionContent content;
  GameSceneParts parts;
};

TEST_F(RunMissionsTest, BuilderPutsTheGoalsOnTheRiderAndTheListUnderTheCanvas) {
  ASSERT_NE(parts.missions, nullptr);
  EXPECT_EQ(parts.missions->trackerGO, parts.rider);
  // The set-up above gives the rider only a JumpController, so this component must have come from
  // the builder.
  EXPECT_NE(parts.rider->GetComponent<EnvironmentEventTracker>(), nullptr);
  MissionDisplay* list = parts.missions->missionDisplay;
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->gameObject().GetComponentInParent<Canvas>(), nullptr);
  ASSERT_EQ(list->missionDisplays.size(), 3u);
  EXPECT_NE(engine.uiElements().Find(MissionNotification::ELEMENT), nullptr);

  // Starting to track also fills the in-run rows, which is why their text is checked only
  // afterwards.
  parts.missions->StartTrackingMissions();
  EXPECT_EQ(list->missionDisplays[1]->missionText->text(), "Do l1b (0%)");
  // Rows shown during a run are built without a skip button, so code shared with the menu rows has
  // to cope with a null pointer here.
  EXPECT_EQ(list->missionDisplays[1]->skipButton, nullptr);
  // One landing is enough, because the level's jump goals all have a target of 1.
  parts.rider->GetComponent<JumpController>()->onLand.Invoke();
  EXPECT_TRUE(engine.uiElements().Find(MissionNotification::ELEMENT)->isVisible());
}

TEST_F(RunMissionsTest, SecondCompletionWithinASecondShowsTheSecondMission) {
  MessageBus& bus = engine.messageBus();
  // The messages are published directly, so the notification is tested without completing a
  // mission.
  bus.Publish(PelkaConstants::MISSION_NOTIF, nullptr, MessageData("First"));
  // Thirty frames are half a second, so the second message arrives while the first is still
  // showing.
  for (int i = 0; i < 30; ++i) engine.Step(FRAME);
  bus.Publish(PelkaConstants::MISSION_NOTIF, nullptr, MessageData("Second"));
  UiElement* element = engine.uiElements().Find(MissionNotification::ELEMENT);
  UiText* text = parts.scene->FindObjectOfType<MissionNotification>()->missionText;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Second");
  // Forty more frames make 70 since the first message, about 1.17 s, but only 0.67 s since the
  // second. A hide timer left over from the first would already have closed the element.
  for (int i = 0; i < 40; ++i) engine.Step(FRAME);
  EXPECT_TRUE(element->isVisible()) << "the second notification has its own second";
  // Now 65 frames, about 1.08 s, have passed since the second message, so its own second is over.
  for (int i = 0; i < 25; ++i) engine.Step(FRAME);
  EXPECT_FALSE(element->isVisible());
}

}  // namespace
