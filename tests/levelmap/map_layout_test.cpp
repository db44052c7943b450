// The map laid out from a level profile with the game's own templates: which look each icon takes,
// the stars it shows, level numbers across worlds, blockers, the lookups, and the screen's flow that
// plays a fresh level's change and walks the marker to it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelmap/level_blocker.h"
#include "levelmap/level_layout.h"
#include "levelmap/level_locked_config.h"
#include "levelmap/level_selection.h"
#include "levelmap/map_chunk.h"
#include "levelmap/map_config.h"
#include "levelmap/map_icon.h"
#include "levelmap/map_icon_group.h"
#include "levelmap/map_icon_property.h"
#include "levelmap/map_icon_state.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/pool/spawn_pool.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "scenes/map_screen.h"
#include "scenes/map_templates.h"
#include "tests/ui/ui_fixture.h"
#include "ui/screen_utilities.h"

namespace {

using namespace BraceUI;

// Builds a level with just the fields the map needs. The levels share one scene name, since these
// tests look at the map and not at what a level loads. The group's name and id must match the
// MapLevelGroup the level is put in.
MapLevel Make(const std::string& name, LevelType type, const std::string& group, int id) {
  MapLevel l;
  l.name = name;
  l.type = type;
  l.scene = "Game";
  l.group = {group, id};
  return l;
}

// World1 has ten levels (W1_1 .. W1_10, the first open from the start), World2 three.
LevelConfiguration Worlds() {
  LevelConfiguration c;
  c.groups.push_back({"Menus", 0, {Make("MainMenu", LevelType::Other, "Menus", 0)}});
  MapLevelGroup w1{"World1", 1, {}};
  for (int i = 1; i <= 10; ++i) w1.levels.push_back(Make("W1_" + std::to_string(i), LevelType::Level, "World1", 1));
  w1.levels.front().unlockedAtStart = true;
  c.groups.push_back(w1);
  MapLevelGroup w2{"World2", 2, {}};
  for (int i = 1; i <= 3; ++i) w2.levels.push_back(Make("W2_" + std::to_string(i), LevelType::Level, "World2", 2));
  c.groups.push_back(w2);
  // The order runs on across groups instead of restarting: MainMenu gets 0, W1_1 to W1_10 get 1 to
  // 10, and W2_1 to W2_3 get 11 to 13.
  int order = 0;
  for (MapLevelGroup& g : c.groups)
    for (MapLevel& l : g.levels) l.order = order++;
  return c;
}

// World2 is opened by 500 coins or 12 stars once W1_10 is done.
MapConfig Map() {
  MapConfig map;
  // World1 carries no lock, which is why its icon group has no blocker.
  map.worlds.push_back({"World1", {"Path"}, std::nullopt});
  LevelLockedConfig lock;
  lock.levelName = "W2_1";
  lock.levelCompleteRequirement = "W1_10";
  lock.isPurchasable = true;
  lock.currencyId = "Coins";
  lock.price = 500;
  lock.isUnlockable = true;
  lock.requirementId = "Stars";
  lock.requirement = 12;
  map.worlds.push_back({"World2", {"Path"}, lock});
  return map;
}

// Lays out the two worlds above on the fixture's canvas and offers readers for what the map shows.
// Profile values that should shape the first layout must be set before Open, because an icon's
// current state is settled while the map is laid out. The screen and layout pointers stay null
// until a test builds the screen.
class MapLayoutTest : public UiFixture {
 protected:
  MapLayoutTest() { engine.levelMap().SetConfiguration(Worlds()); }

  // The menus' map screen on the fixture's canvas, opened.
  void Open() {
    screen = &map_screen::Build(*canvas, map, [] {});
    layout = screen->layout;
    engine.uiElements().Show(map_screen::ELEMENT, true);
    // Generation spreads over frames and the flow then places the marker, so tests that call Open
    // start from a settled map.
    Seconds(2);
  }

  MapIcon* Icon(const std::string& level) const { return layout->GetIcon(level); }
  // Gives "none" for a missing icon as well as for one without a state, so a comparison fails with
  // a readable text instead of crashing.
  static std::string State(const MapIcon* icon) {
    return icon && icon->currentState ? icon->currentState->stateName : "none";
  }
  static int StarsShown(const MapIcon& icon) {
    int n = 0;
    // The search takes in inactive children, so the stars are found even when the look that holds
    // them is hidden. An icon without a MapIconStars would crash here.
    auto* stars = icon.gameObject().GetComponentInChildren<MapIconStars>(true);
    for (UiElement* e : stars->stars) n += e->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  // Finds the level the marker stands on by position. The worlds must all be laid out first, since
  // a group still waiting its turn is a null entry in iconGroups.
  std::string Marked() const {
    GameObject* marker = scene->Find("YourHere");
    for (MapIconGroup* g : layout->iconGroups)
      for (MapIcon* icon : g->icons) {
        // An icon sits on a node inside its world, while the marker's position is relative to the
        // map's content. Adding the node's and the world's local positions brings both into the
        // same space.
        Vec3 node = icon->transform().parent()->localPosition() + icon->transform().parent()->parent()->localPosition();
        Vec3 at = marker->transform().localPosition();
        if (std::abs(node.x - at.x) < 0.5f && std::abs(node.y - at.y) < 0.5f) return icon->LevelName();
      }
    return "nowhere";
  }

  LevelMapPackage& package() { return engine.levelMap(); }
  // The widest the level's icon's scale strays from 1 over the next two seconds.
  float MostPunched(const std::string& level) {
    float most = 0;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      // Looked up afresh each frame, because the icon can be missing until its world is generated
      // and may be replaced when the map is laid out again.
      if (MapIcon* icon = Icon(level)) most = std::max(most, std::abs(icon->transform().localScale().x - 1));
    }
    return most;
  }

  MapConfig map = Map();
  map_screen::MapScreen* screen = nullptr;
  MapLayout* layout = nullptr;
};

TEST_F(MapLayoutTest, AFreshProfileOpensOnlyTheFirstLevelAndCentresOnIt) {
  Open();
  ASSERT_EQ(layout->iconGroups.size(), 2u);
  EXPECT_EQ(State(Icon("W1_1")), MapIcon::UNLOCKED);
  for (int i = 2; i <= 10; ++i) EXPECT_EQ(State(Icon("W1_" + std::to_string(i))), MapIcon::LOCKED) << i;
  EXPECT_EQ(State(Icon("W2_1")), MapIcon::LOCKED);
  EXPECT_EQ(Marked(), "W1_1");
  // World 1 lies at the foot of the map, so the view is scrolled down to it.
  EXPECT_GT(screen->scroll->scrollOffset(), 0);
  EXPECT_NE(scene->Find("Level_W1_1"), nullptr);
  EXPECT_NE(scene->Find("Blocker_1"), nullptr);
}

// Walks the profile's combinations through one opened map. An empty optional leaves the value
// unstored, which reads as locked for W1_2. A level marked fresh shows the look it had before:
// W1_2, completed, still looks unlocked, and W1_3, unlocked, still looks locked, so that the flow
// can play the change.
TEST_F(MapLayoutTest, IconsTakeTheirLookFromTheProfileFreshLevelsTheirOldOne) {
  struct Case {
    const char* level;
    std::optional<bool> locked, completed;
    const char* freshCompleted;
    const char* freshUnlocked;
    const char* state;
  } cases[] = {
      {"W1_2", std::nullopt, std::nullopt, "", "", MapIcon::LOCKED},
      {"W1_2", false, std::nullopt, "", "", MapIcon::UNLOCKED},
      {"W1_2", false, true, "", "", MapIcon::COMPLETED},
      // Completed but stored locked: locked wins.
      {"W1_2", true, true, "", "", MapIcon::LOCKED},
      {"W1_2", false, true, "W1_2", "W1_3", MapIcon::UNLOCKED},
      {"W1_3", false, std::nullopt, "W1_2", "W1_3", MapIcon::LOCKED},
      // A fresh mark naming another level changes nothing.
      {"W1_2", false, true, "W1_5", "", MapIcon::COMPLETED},
  };
  Open();
  for (const Case& c : cases) {
    package().ClearProfile();
    if (c.locked) package().SetLocked(c.level, *c.locked);
    if (c.completed) package().SetCompleted(c.level, *c.completed);
    package().SetProfileString(LevelLayout::FreshCompletedLevelProperty, c.freshCompleted);
    package().SetProfileString(LevelLayout::FreshUnlockedLevelProperty, c.freshUnlocked);
    MapIcon* icon = Icon(c.level);
    ASSERT_NE(icon, nullptr);
    // GetInitState works the look out from the profile as it is now. currentState would still hold
    // what the layout chose in Open, before this case's values were stored.
    EXPECT_EQ(icon->GetInitState()->stateName, c.state)
        << c.level << " fresh " << c.freshCompleted << "/" << c.freshUnlocked;
  }
}

TEST_F(MapLayoutTest, StarsAreCountedPerLevelAndTheFirstOnesShown) {
  package().SetLocked("W1_2", false);
  package().SetCompleted("W1_2", true);
  package().SetProperty("W1_2", "star_1", true);
  package().SetProperty("W1_2", "star_2", false);
  package().SetProperty("W1_2", "star_3", true);
  // Beyond the icon's three stars.
  package().SetProperty("W1_2", "star_4", true);
  Open();
  MapIcon* icon = Icon("W1_2");
  ASSERT_EQ(State(icon), MapIcon::COMPLETED);
  auto* stars = icon->gameObject().GetComponentInChildren<MapIconStars>(true);
  // star_1 and star_3 are earned, star_2 is stored as false and star_4 has no place on the icon,
  // so the count is 2. The icon then fills its stars from the left, which lights the second one
  // although star_2 was not the one earned.
  EXPECT_EQ(stars->starsCount, 2);
  EXPECT_EQ(StarsShown(*icon), 2);
  EXPECT_TRUE(stars->stars[0]->gameObject().activeSelf());
  EXPECT_TRUE(stars->stars[1]->gameObject().activeSelf());
  EXPECT_FALSE(stars->stars[2]->gameObject().activeSelf());
  // An unlocked level hides its stars.
  EXPECT_EQ(StarsShown(*Icon("W1_1")), 0);
}

TEST_F(MapLayoutTest, LevelNumbersContinueAcrossWorlds) {
  Open();
  EXPECT_EQ(layout->GetOffsetOfGroup("World1"), 0);
  // The offset is the number of levels in the worlds before the named one. The Menus group is not
  // part of the map and adds nothing, so an unknown name ends at 10 + 3 = 13.
  EXPECT_EQ(layout->GetOffsetOfGroup("World2"), 10);
  // An unknown world counts every world's levels.
  EXPECT_EQ(layout->GetOffsetOfGroup("Nowhere"), 13);
  EXPECT_EQ(Icon("W1_10")->levelIndex, 9);
  EXPECT_EQ(Icon("W2_1")->levelIndex, 10);
  // The index starts at zero and the printed number at one, so index 10 reads "11".
  EXPECT_EQ(Icon("W2_1")->currentState->levelNumber->text(), "11");
  EXPECT_EQ(layout->GetIcon("Nowhere"), nullptr);
  EXPECT_EQ(layout->GetFreshUnlockedIcon(), nullptr);
}

TEST_F(MapLayoutTest, TheBlockerFollowsItsLevelAndTheLastCompleted) {
  Open();
  // Icon groups follow the order of the map's worlds, so index 1 is World2, the one with a lock.
  LevelBlocker* blocker = layout->iconGroups[1]->blocker;
  ASSERT_NE(blocker, nullptr);
  ASSERT_EQ(layout->iconGroups[0]->blocker, nullptr);
  EXPECT_EQ(blocker->currentState->stateName, LevelBlocker::BLOCKED);
  package().SetCompleted("W1_9", true);
  // The requirement names W1_10, so finishing the level before it changes nothing.
  EXPECT_EQ(blocker->GetInitState()->stateName, LevelBlocker::BLOCKED);
  package().SetCompleted("W1_10", true);
  EXPECT_EQ(blocker->GetInitState()->stateName, LevelBlocker::ACTIVE);
  package().SetLocked("W2_1", false);
  EXPECT_EQ(blocker->GetInitState()->stateName, LevelBlocker::UNBLOCKED);

  // Without a requirement it is active while its level is locked, or blocked when it has no active look.
  package().SetLocked("W2_1", true);
  // A copy is changed and loaded, so the blocker's own config is not edited in place while it is
  // in use.
  LevelLockedConfig open = *blocker->config;
  open.levelCompleteRequirement = "";
  blocker->LoadData(open);
  EXPECT_EQ(blocker->currentState->stateName, LevelBlocker::ACTIVE);
  // Taking the active look away forces the fallback: the same profile that gave ACTIVE a moment
  // ago now gives BLOCKED.
  std::erase_if(blocker->states, [](MapIconState* s) { return s->stateName == LevelBlocker::ACTIVE; });
  EXPECT_EQ(blocker->GetInitState()->stateName, LevelBlocker::BLOCKED);
}

TEST_F(MapLayoutTest, SwipesScrollTheMapTheWayTheFingerMoves) {
  Open();
  UiScrollView& view = *screen->scroll;
  float start = view.scrollOffset();
  // A finger moving down pulls the map down, showing the worlds above.
  engine.gestures().QueueSwipe({0, -300});
  Seconds(0.5f);
  float up = view.scrollOffset();
  // A smaller offset lies nearer the top of the map, where the later worlds are.
  EXPECT_LT(up, start);
  engine.gestures().QueueSwipe({0, 200});
  Seconds(0.5f);
  EXPECT_GT(view.scrollOffset(), up);
  // Never past the map's ends.
  for (int i = 0; i < 20; ++i) engine.gestures().QueueSwipe({0, -3000});
  Seconds(0.5f);
  // Twenty swipes of 3000 ask for far more than the map's height, so the offset has to be held at
  // zero.
  EXPECT_FLOAT_EQ(view.scrollOffset(), 0);
}

TEST_F(MapLayoutTest, TheCloudsOverTheMapFollowItsScrollFasterAndStayWhileItStays) {
  Open();
  Transform& content = screen->content->transform();
  Transform& clouds = scene->Find(map_screen::CLOUDS)->transform();
  // How far the clouds moved against the map's content since `from`, their period taken out.
  auto lag = [&](Vec2 from) {
    float moved = clouds.localPosition().y - from.y;
    float expected = (content.localPosition().y - from.x) * map_screen::CLOUD_PARALLAX;
    // The clouds jump back by a period when they wrap, so the raw difference can be off by whole
    // periods. std::remainder leaves the distance to the nearest multiple, which is about 0
    // whether or not they wrapped.
    return std::remainder(moved - expected, map_screen::CLOUD_PERIOD);
  };
  for (float swipe : {-300.0f, 200.0f, -3000.0f}) {
    SCOPED_TRACE(swipe);
    Vec2 from{content.localPosition().y, clouds.localPosition().y};
    engine.gestures().QueueSwipe({0, swipe});
    Seconds(0.5f);
    // Without real movement of the content the lag would be zero for no good reason, so the scroll
    // is checked first.
    EXPECT_NE(content.localPosition().y, from.x);
    EXPECT_NEAR(lag(from), 0, 0.5f);
    // The wrap keeps the clouds above minus one period and no higher than zero.
    EXPECT_LE(clouds.localPosition().y, 0);
    EXPECT_GT(clouds.localPosition().y, -map_screen::CLOUD_PERIOD);
  }
  float still = clouds.localPosition().y;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(clouds.localPosition().y, still);
}

TEST_F(MapLayoutTest, GenerationTakesAStepPerWorldWhileSpawningAllAtOnceLeavesTheIconsOut) {
  // Built by hand instead of through Open, whose two seconds would run past the half-generated
  // state looked at here. The listener is attached before the screen is shown so that it can't
  // miss the completion.
  screen = &map_screen::Build(*canvas, map, [] {});
  layout = screen->layout;
  int completed = 0;
  layout->OnSpawnedComplete.Add([&] { ++completed; });
  engine.uiElements().Show(map_screen::ELEMENT, true);
  Frames(2);
  // The first world is in, the second waits its turn.
  ASSERT_NE(layout->iconGroups[0], nullptr);
  EXPECT_EQ(layout->iconGroups[0]->icons.size(), 10u);
  EXPECT_EQ(layout->iconGroups[1], nullptr);
  EXPECT_EQ(completed, 0);
  Seconds(1);
  EXPECT_EQ(completed, 1);

  layout->Clear();
  // SpawnAll finishes within the call, so the count is 2 with no frame in between. It brings in
  // the worlds and their blockers but no icons, unlike the stepwise generation before it.
  layout->SpawnAll();
  EXPECT_EQ(completed, 2);
  ASSERT_NE(layout->iconGroups[1], nullptr);
  EXPECT_TRUE(layout->iconGroups[0]->icons.empty());
  EXPECT_NE(layout->iconGroups[1]->blocker, nullptr);
}

TEST_F(MapLayoutTest, TheMarkerStandsOnTheLevelChosenLastElseTheLastUnlocked) {
  // With W1_1 to W1_5 open and nothing chosen yet, the marker falls back to the last unlocked
  // level, W1_5.
  for (int i = 1; i <= 5; ++i) package().SetLocked("W1_" + std::to_string(i), false);
  Open();
  EXPECT_EQ(Marked(), "W1_5");
  // Built before the worlds, the marker is still drawn over them.
  GameObject* marker = scene->Find("YourHere");
  ASSERT_NE(marker->GetComponent<LastSiblingSetter>(), nullptr);
  Transform* content = marker->transform().parent();
  EXPECT_GT(content->childCount(), 1);
  // Later siblings are drawn over earlier ones, so the marker must stay last even though the
  // worlds are added after it.
  EXPECT_EQ(marker->transform().GetSiblingIndex(), content->childCount() - 1);
  package().SetRecentlySelectedLevel("W1_2");
  engine.uiElements().Show(map_screen::ELEMENT, true);
  // Sending "Open" runs the flow again on the screen already built, which is how a second visit
  // picks up the newly chosen level.
  screen->flow->SendEvent("Open");
  Seconds(2);
  EXPECT_EQ(Marked(), "W1_2");
}

TEST_F(MapLayoutTest, AFreshUnlockTurnsTheCompletedLevelGoldAndWalksTheMarkerOn) {
  package().SetCompleted("W1_1", true);
  package().SetLocked("W1_2", false);
  package().SetProfileString(LevelLayout::FreshCompletedLevelProperty, "W1_1");
  package().SetProfileString(LevelLayout::FreshUnlockedLevelProperty, "W1_2");
  // The fresh marks are already stored at this point, so the first layout uses the old looks. The
  // test stops after three frames to see them, then lets the flow play the change.
  screen = &map_screen::Build(*canvas, map, [] {});
  layout = screen->layout;
  engine.uiElements().Show(map_screen::ELEMENT, true);
  // Part way: the icons are laid out in their old looks.
  Frames(3);
  ASSERT_NE(Icon("W1_1"), nullptr);
  EXPECT_EQ(State(Icon("W1_1")), MapIcon::UNLOCKED);
  EXPECT_EQ(State(Icon("W1_2")), MapIcon::LOCKED);
  Seconds(3);
  EXPECT_EQ(State(Icon("W1_1")), MapIcon::COMPLETED);
  EXPECT_EQ(State(Icon("W1_2")), MapIcon::UNLOCKED);
  EXPECT_EQ(Marked(), "W1_2");
  // The mark is cleared once the change has been played, so a later visit won't repeat it.
  EXPECT_EQ(package().GetProfileString(LevelLayout::FreshUnlockedLevelProperty), "");
  EXPECT_EQ(screen->flow->activeStateName(), "Ready");
}

TEST_F(MapLayoutTest, ALevelFinishedBeforeAWaitingBlockerOrAtTheEndPulsesOnceOnTheMap) {
  // In the first case three levels are done and W1_4 is open, so nothing pulses. In the second
  // World1 is finished and W2_1 waits behind its blocker, so W1_10 pulses. In the third no level
  // follows W2_3.
  const struct {
    int worldOneDone, worldTwoDone;
    const char* celebrated;  // none when the level after the last completed one is open
  } cases[] = {{3, 0, ""}, {10, 0, "W1_10"}, {10, 3, "W2_3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.celebrated);
    package().ClearProfile();
    // Levels up to one past the last completed are open: with 3 done, W1_1 to W1_4 are unlocked
    // and W1_5 onwards locked.
    for (int i = 1; i <= 10; ++i) package().SetLocked("W1_" + std::to_string(i), i > c.worldOneDone + 1);
    for (int i = 1; i <= c.worldOneDone; ++i) package().SetCompleted("W1_" + std::to_string(i), true);
    for (int i = 1; i <= c.worldTwoDone; ++i) {
      package().SetLocked("W2_" + std::to_string(i), false);
      package().SetCompleted("W2_" + std::to_string(i), true);
    }
    const std::string last = c.worldTwoDone ? "W2_3" : "W1_" + std::to_string(c.worldOneDone);
    // The screen is built for the first case and reused by the others, so the profile is cleared
    // at the top of the loop and the flow is restarted by its event.
    if (!screen) screen = &map_screen::Build(*canvas, map, [] {});
    layout = screen->layout;
    engine.uiElements().Show(map_screen::ELEMENT, true);
    screen->flow->SendEvent("Open");
    float pulse = MostPunched(last);
    EXPECT_EQ(package().GetProfileString("celebrated_level"), c.celebrated);
    if (*c.celebrated) {
      EXPECT_GT(pulse, 0.05f);
      // The pulse has to end at the icon's normal size, not merely pass through it.
      EXPECT_FLOAT_EQ(Icon(last)->transform().localScale().x, 1);
    } else {
      EXPECT_FLOAT_EQ(pulse, 0);
    }
    // The next visit has nothing new to celebrate.
    screen->flow->SendEvent("Open");
    // The celebrated level stays stored in the profile, and that is what keeps the second visit
    // still.
    EXPECT_FLOAT_EQ(MostPunched(last), 0);
    EXPECT_EQ(screen->flow->activeStateName(), "Ready");
  }
}

// Starts from a finished World1, so World2's blocker is active and can be bought or unlocked. The
// Coins and Stars variables are registered before the map opens, and Get and Set rely on that
// since they don't check what Find returns.
class MapBlockerTest : public MapLayoutTest {
 protected:
  MapBlockerTest() {
    for (const char* name : {"Coins", "Stars"}) engine.worldVariables().Add({name});
    for (int i = 1; i <= 10; ++i) {
      package().SetLocked("W1_" + std::to_string(i), false);
      package().SetCompleted("W1_" + std::to_string(i), true);
    }
  }
  void Set(const char* variable, int value) { engine.worldVariables().Find(variable)->SetDirect(value); }
  int Get(const char* variable) { return engine.worldVariables().Find(variable)->Value(); }
  LevelBlocker& Blocker() { return *layout->iconGroups[1]->blocker; }
  // The buttons of the dialog on top, by name.
  std::vector<std::string> DialogButtons() {
    Notification* top = service->Top();
    return top ? top->buttons() : std::vector<std::string>{};
  }
  void PressInDialog(const std::string& name) {
    Notification* top = service->Top();
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after the
    // call still run.
    ASSERT_NE(top, nullptr);
    std::vector<UiButton*> buttons;
    top->gameObject().GetComponentsInChildren(buttons, true);
    for (UiButton* b : buttons)
      if (b->gameObject().name() == name) b->Click();
    Frames(2);
  }
  // A level with nothing stored counts as locked, so this turns true only after an unlock has been
  // written.
  bool W2Open() { return !package().GetLocked("W2_1").value_or(true); }
};

TEST_F(MapBlockerTest, PayingThePriceOpensTheWorldAndTakesTheCoins) {
  Open();
  engine.store().SetFunds("Coins", 600);
  ASSERT_EQ(Blocker().currentState->stateName, LevelBlocker::ACTIVE);
  screen->OnBlockerPressed(Blocker());
  Frames(2);
  EXPECT_EQ(DialogButtons(),
            (std::vector<std::string>{map_screen::BUY_BUTTON, map_screen::UNLOCK_BUTTON, map_screen::CLOSE_BUTTON}));
  PressInDialog(map_screen::BUY_BUTTON);
  EXPECT_TRUE(W2Open());
  // 600 - 500 = 100. The store and the world variable are both read because they have to show the
  // same balance.
  EXPECT_EQ(Get("Coins"), 100);
  EXPECT_EQ(engine.store().GetFunds("Coins"), 100);
  EXPECT_EQ(Blocker().currentState->stateName, LevelBlocker::UNBLOCKED);
  EXPECT_EQ(State(Icon("W2_1")), MapIcon::UNLOCKED);
  EXPECT_FALSE(Blocker().GetComponent<UiButton>()->interactable);
  // The marker walks to the new world's first level, which is now the one to play.
  Seconds(1);
  EXPECT_EQ(Marked(), "W2_1");
  EXPECT_EQ(package().RecentlySelectedLevel(), "W2_1");
}

TEST_F(MapBlockerTest, TooFewCoinsOrStarsOpenNothing) {
  Open();
  // Each case falls one short on the button it presses, 499 of 500 coins or 11 of 12 stars, while
  // the other means is plentiful. A mix-up of the two checks would open the world.
  const struct {
    const char* button;
    int coins, stars;
    const char* says;
  } cases[] = {{map_screen::BUY_BUTTON, 499, 20, "It costs 500 Coins."},
               {map_screen::UNLOCK_BUTTON, 5000, 11, "You have 11 of the 12 Stars it takes."}};
  for (const auto& c : cases) {
    engine.store().SetFunds("Coins", c.coins);
    Set("Stars", c.stars);
    screen->OnBlockerPressed(Blocker());
    Frames(2);
    PressInDialog(c.button);
    EXPECT_FALSE(W2Open()) << c.button;
    EXPECT_EQ(Get("Coins"), c.coins) << c.button;
    EXPECT_EQ(Blocker().currentState->stateName, LevelBlocker::ACTIVE);
    // It says why, once the first dialog has gone, and closes.
    Seconds(1);
    ASSERT_NE(service->Top(), nullptr) << c.button;
    EXPECT_EQ(service->Top()->data().message, c.says);
    // Closing the message leaves no dialog on top, so the next case presses its button in its own
    // dialog.
    PressInDialog(map_screen::CLOSE_BUTTON);
  }
}

TEST_F(MapBlockerTest, EnoughStarsOpenTheWorldForFree) {
  Open();
  engine.store().SetFunds("Coins", 50);
  // Exactly the 12 stars required, so the limit is inclusive. The 50 coins could not pay the price
  // and must be left as they are.
  Set("Stars", 12);
  screen->OnBlockerPressed(Blocker());
  Frames(2);
  PressInDialog(map_screen::UNLOCK_BUTTON);
  EXPECT_TRUE(W2Open());
  EXPECT_EQ(Get("Coins"), 50);
  EXPECT_EQ(Blocker().currentState->stateName, LevelBlocker::UNBLOCKED);
}

TEST_F(MapBlockerTest, BeforeTheWorldIsFinishedTheBlockerOnlySaysWhatIsMissing) {
  package().SetCompleted("W1_10", false);
  Open();
  // More than enough coins for the price, so it is the unfinished level that keeps the buy button
  // away.
  engine.store().SetFunds("Coins", 5000);
  ASSERT_EQ(Blocker().currentState->stateName, LevelBlocker::BLOCKED);
  screen->OnBlockerPressed(Blocker());
  Frames(2);
  EXPECT_EQ(DialogButtons(), std::vector<std::string>{map_screen::CLOSE_BUTTON});
  EXPECT_EQ(service->Top()->data().message, "Finish level 10 to reach it.");
  PressInDialog(map_screen::CLOSE_BUTTON);
  EXPECT_FALSE(W2Open());
}

TEST_F(MapBlockerTest, LockedIconsLoadNothingOpenOnesTheirLevel) {
  package().SetLocked("W1_10", true);
  Open();
  int loads = 0;
  // Replaces the screen's load action with a counter, so a press can be observed without leaving
  // the map.
  screen->loadSelectedLevel = [&] { ++loads; };
  scene->Find("Level_W1_10")->GetComponent<UiButton>()->Click();
  EXPECT_EQ(loads, 0);
  scene->Find("Level_W1_3")->GetComponent<UiButton>()->Click();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(package().RecentlySelectedLevel(), "W1_3");
}

// Makes a template whose objects carry the template's name, which lets a test tell which look an
// icon was spawned from. The lambda captures the name by value because it runs after this function
// has returned.
SpawnTemplate IconLook(const std::string& name) {
  return {name, [name](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject(name);
            o.AddComponent<MapIcon>();
            return o;
          }};
}

TEST_F(MapLayoutTest, AChunkPlacesItsGroupsPlayableLevelsOnItsNodesOnceItsCounterIsReached) {
  // The pool has to exist under this name before the chunk generates, as the icons are spawned
  // through it.
  scene->CreateObject("Pool").AddComponent<SpawnPool>(MapIconGroup::POOL);
  engine.worldVariables().Add({"Stars"});
  package().SetCompleted("W1_1", true);
  package().SetLocked("W1_2", false);
  SpawnTemplate regular = IconLook("Regular"), locked = IconLook("Locked"), completed = IconLook("Completed");
  GameObject& o = scene->CreateObject("Chunk", canvas);
  auto* chunk = o.AddComponent<MapChunk>();
  // The number is the group's id, so 1 picks World1 and its ten levels.
  chunk->configurationGroup = 1;
  // The chunk holds pointers to these local templates, so they must stay alive across the Generate
  // calls.
  chunk->regularIcon = &regular;
  chunk->lockedIcon = &locked;
  chunk->completedIcon = &completed;
  for (int k = 0; k < 3; ++k) {
    GameObject& n = scene->CreateObject("Node", &o);
    n.transform().SetLocalPosition({100.0f * static_cast<float>(k), 0, 0});
    chunk->nodes.push_back(n.AddComponent<ChunkNode>());
  }
  auto* gate = o.AddComponent<WorldVariableRequirement>();
  gate->variableName = "Stars";
  gate->requirement = 5;
  engine.worldVariables().Find("Stars")->SetDirect(4);
  // The counter stands at 4 of the required 5, so this call places nothing. The same call at 5
  // fills the nodes.
  chunk->Generate();
  EXPECT_EQ(chunk->GetIcon("W1_1"), nullptr);

  engine.worldVariables().Find("Stars")->SetDirect(5);
  chunk->Generate();
  // Ten levels, three nodes: the rest have no place.
  EXPECT_EQ(chunk->GetIcon("W1_4"), nullptr);
  const std::pair<const char*, const char*> looks[] = {{"W1_1", "Completed"}, {"W1_2", "Regular"}, {"W1_3", "Locked"}};
  float x = 0;
  // The icons take the nodes in level order, so W1_1, W1_2 and W1_3 stand at x = 0, 100 and 200.
  for (auto [level, look] : looks) {
    MapIcon* icon = chunk->GetIcon(level);
    ASSERT_NE(icon, nullptr) << level;
    EXPECT_EQ(icon->gameObject().name(), look);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, x);
    x += 100;
  }
}

TEST_F(MapLayoutTest, HandPlacedIconsRegisterOnceWhileActiveAndLoadTheirLevel) {
  using namespace BraceUI::LevelSelection;
  auto* manager = scene->CreateObject("Icons").AddComponent<LevelIconManager>();
  GameObject& o = scene->CreateObject("W1_3Icon", canvas);
  auto* icon = o.AddComponent<LevelIcon>();
  icon->Init(*package().FindLevel("W1_3"));
  auto* loader = o.AddComponent<LevelIconLoader>();
  // Switching off and on again takes the icon out of the manager and puts it back. The direct
  // OnEnable call then enables it a second time with no disable between, which must not add a
  // second entry.
  o.SetActive(false);
  o.SetActive(true);
  icon->OnEnable();
  EXPECT_EQ(manager->icons, std::vector<LevelIcon*>{icon});
  int loads = 0;
  loader->OnLoadLevel.Add([&] { ++loads; });
  loader->LoadLevel();
  EXPECT_EQ(loads, 1);
  // Loading also records the level as the recent choice, the value the map's marker goes by.
  EXPECT_EQ(package().RecentlySelectedLevel(), "W1_3");
  o.SetActive(false);
  EXPECT_TRUE(manager->icons.empty());
}

}  // namespace
