/*
 * Checks how a store of named integer and float variables loads its JSON configuration, applies
 * limits and change modes, notifies listeners and persists through a save database. Each test
 * builds its own store, most of them from one shared configuration. Where persistence is involved,
 * the store is registered with a database before that database is opened, and Initialise follows
 * once both the configuration and the saved rows are present. Tests that span a restart use one
 * temporary directory with two database and store pairs in turn, and raw connections look at or
 * alter the table behind the store's back.
 */
#include "platform/storage/world_variable_store.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/storage/save_database.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

// Keeps integer and float notifications in separate lists, as (new, old) pairs in order of
// arrival, so a test can check both the values and how often a callback ran.
struct RecordingListener final : WorldVariableListener {
  void UpdateValue(int newValue, int oldValue) override { ints.push_back({newValue, oldValue}); }
  void UpdateFloatValue(float newValue, float oldValue) override { floats.push_back({newValue, oldValue}); }
  std::vector<std::pair<int, int>> ints;
  std::vector<std::pair<float, float>> floats;
};

// Each entry leaves out or varies something on purpose. Stars has no persistence, so it shows the
// default; Lives gives its change mode as a number; Balance starts below zero, which needs
// allowNegative, and has a null maximum, which means no upper limit.
const char* CONFIG = R"([
  {"name": "Coins", "start": 0, "persistence": "KeepFromPrevious", "changeMode": "Any"},
  {"name": "Gems", "start": 5, "persistence": "KeepFromPrevious"},
  {"name": "Score", "start": 0, "persistence": "ResetToStart"},
  {"name": "Stars", "start": 1, "changeMode": "OnlyIncrease", "maximum": 10},
  {"name": "Lives", "start": 3, "changeMode": 1},
  {"name": "Balance", "start": -2, "allowNegative": true, "maximum": null}
])";

void Configure(WorldVariableStore& store) {
  store.LoadConfig(ContentFile::Parse(CONFIG, "content/world_variables.json").Root());
}

// Loads a list that is expected to fail and returns the message. When the list is accepted the
// result is "no error", which matches none of the expected messages, so a missing check in the
// loader also fails the test.
std::string ConfigError(const std::string& json) {
  WorldVariableStore store;
  try {
    store.LoadConfig(ContentFile::Parse(json, "wv.json").Root());
  } catch (const ContentError& error) {
    // Loading is all or nothing: in the duplicate-name case the first entry is valid by itself,
    // yet it must not remain in the store.
    EXPECT_EQ(store.Count(), 0u) << "nothing is added from a list that fails";
    return error.what();
  }
  return "no error";
}

TEST(WorldVariableStore, ConfigIsRead) {
  WorldVariableStore store;
  Configure(store);
  store.Initialise();
  ASSERT_EQ(store.Count(), 6u);
  const WorldVariableConfig& stars = store.Find("Stars")->Config();
  // Stars names no persistence in the configuration, so this value is the default.
  EXPECT_EQ(stars.persistence, WorldVariablePersistence::ResetToStart);
  EXPECT_EQ(stars.changeMode, WorldVariableChangeMode::OnlyIncrease);
  EXPECT_TRUE(stars.hasMaximum);
  EXPECT_EQ(stars.maximum, 10);
  // The number 1 in the configuration selects the same mode as the name OnlyDecrease would.
  EXPECT_EQ(store.Find("Lives")->Config().changeMode, WorldVariableChangeMode::OnlyDecrease);
  EXPECT_FALSE(store.Find("Balance")->Config().hasMaximum);
  EXPECT_EQ(store.Find("Balance")->Value(), -2);
  EXPECT_EQ(store.Find("Gems")->Value(), 5);
  // The start value fills the float side as well as the integer side.
  EXPECT_EQ(store.Find("Gems")->FloatValue(), 5.0f);
}

// Messages carry the file name, then the path of index and field, then the reason. For a
// duplicate, the path points at the later entry, /1/name. When the root itself has the wrong type
// there is no path to give.
TEST(WorldVariableStore, BadConfigNamesTheEntry) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"([{"start": 1}])", "wv.json: /0/name: missing field"},
      {R"([{"name": ""}])", "wv.json: /0/name: empty name"},
      {R"([{"name": "Coins"}, {"name": "coins"}])",
       "wv.json: /1/name: duplicate world variable \"coins\" (names ignore case)"},
      {R"([{"name": "A", "persistence": "Forever"}])",
       "wv.json: /0/persistence: expected \"ResetToStart\" or \"KeepFromPrevious\", got \"Forever\""},
      {R"([{"name": "A", "changeMode": 3}])", "wv.json: /0/changeMode: expected 0, 1 or 2, got 3"},
      {R"([{"name": "A", "maximun": 3}])", "wv.json: /0/maximun: unknown field"},
      {R"([{"name": "A", "start": -1}])", "wv.json: /0/start: negative start but allowNegative is false"},
      {R"([{"name": "A", "start": 11, "maximum": 10}])", "wv.json: /0/start: start above maximum"},
      {R"([{"name": "A", "start": 1.5}])", "wv.json: /0/start: expected integer, got 1.5"},
      {R"({"name": "A"})", "wv.json: expected array, got object"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigError(c.json), c.message) << c.json;
}

TEST(WorldVariableStore, LookupIgnoresCaseAndUnknownNamesAreLogged) {
  WorldVariableStore store;
  Configure(store);
  // The pointer is compared with later lookups, so the other spellings must reach the very same
  // variable and not a copy. The name keeps the spelling of the configuration.
  WorldVariable* gems = store.Find("Gems");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(store.Find("gems"), gems);
  EXPECT_EQ(store.Find("GEMS"), gems);
  store.Find("gems")->SetDirect(9);
  EXPECT_EQ(gems->Value(), 9);
  EXPECT_EQ(gems->Name(), "Gems");

  // Capturing starts after the successful lookups, so the single line counted below can come only
  // from the failed Find.
  LogCapture capture;
  EXPECT_EQ(store.Find("Nope"), nullptr);
  EXPECT_TRUE(capture.Contains("World variable not found: Nope"));
  EXPECT_FALSE(store.Has("Gem"));
  EXPECT_EQ(capture.Lines().size(), 1u);  // Has is quiet
}

// The listener receives the value after limiting, not the one requested: setting Stars from 2 to
// 15 stores 10 and reports (10, 2). Assigning an equal value still counts as an assignment.
TEST(WorldVariableStore, SetDirectNotifiesEveryAssignmentAfterLimits) {
  struct Case {
    const char* variable;
    int before;
    int set;
    int stored;
  };
  const Case cases[] = {
      {"Coins", 5, 5, 5},      // equal: still notified, with (5, 5)
      {"Coins", 3, -4, 0},     // negatives become 0
      {"Balance", 3, -4, -4},  // unless allowed
      {"Stars", 2, 15, 10},    // the maximum caps
      {"Stars", 9, 10, 10},   {"Coins", 0, 2000000000, 2000000000},
  };
  for (const Case& c : cases) {
    WorldVariableStore store;
    Configure(store);
    WorldVariable* variable = store.Find(c.variable);
    variable->SetDirect(c.before);
    RecordingListener listener;
    // Attached only after the preparing assignment, so that the list holds just the assignment
    // under test.
    variable->SetListener(&listener);
    variable->SetDirect(c.set);
    EXPECT_EQ(variable->Value(), c.stored) << c.variable << " " << c.set;
    EXPECT_EQ(listener.ints, (std::vector<std::pair<int, int>>{{c.stored, c.before}})) << c.variable << " " << c.set;
  }
}

// Moving against the mode is refused and leaves the value alone: Stars may go from 7 to 9 but not
// to 3, Lives from 3 to 1 but not to 5. An equal value is allowed in both modes, and it notifies
// like any other applied set.
TEST(WorldVariableStore, SetIfAllowedFollowsTheChangeMode) {
  struct Case {
    const char* variable;
    int before;
    int set;
    bool applied;
  };
  const Case cases[] = {
      {"Stars", 7, 3, false}, {"Stars", 7, 9, true}, {"Stars", 7, 7, true}, {"Lives", 3, 5, false},
      {"Lives", 3, 1, true},  {"Lives", 3, 3, true}, {"Coins", 7, 3, true}, {"Coins", 3, 7, true},
  };
  for (const Case& c : cases) {
    WorldVariableStore store;
    Configure(store);
    WorldVariable* variable = store.Find(c.variable);
    variable->SetDirect(c.before);
    RecordingListener listener;
    variable->SetListener(&listener);
    EXPECT_EQ(variable->SetIfAllowed(c.set), c.applied) << c.variable << " " << c.before << "->" << c.set;
    int expected = c.applied ? c.set : c.before;
    EXPECT_EQ(variable->Value(), expected);
    EXPECT_EQ(listener.ints.size(), c.applied ? 1u : 0u) << "an ignored set notifies nobody";
  }
}

// The integer and the float of one variable are independent. After SetDirect(4) the first float
// notification still reports 0 as its old value, and the later float assignments leave the integer
// at 4.
TEST(WorldVariableStore, FloatsAreKeptApartAndUseTheFloatCallback) {
  WorldVariableStore store;
  Configure(store);
  WorldVariable* coins = store.Find("Coins");
  RecordingListener listener;
  coins->SetListener(&listener);
  coins->SetDirect(4);
  coins->SetFloat(2.5f);
  // Coins does not allow negatives, and the limit holds for floats too: -1 is stored and reported
  // as 0.
  coins->SetFloat(-1.0f);
  EXPECT_EQ(coins->Value(), 4);
  EXPECT_EQ(coins->FloatValue(), 0.0f);
  EXPECT_EQ(listener.floats, (std::vector<std::pair<float, float>>{{2.5f, 0.0f}, {0.0f, 2.5f}}));
  coins->ClearListener();
  // No listener is attached any more, so the integer list keeps only the entry from SetDirect(4).
  coins->SetDirect(1);
  EXPECT_EQ(listener.ints.size(), 1u);
}

TEST(WorldVariableStore, IsInitialisingUntilInitialiseAndAgainForEachSceneLoad) {
  WorldVariableStore store;
  EXPECT_TRUE(store.IsInitialising());
  Configure(store);
  store.Initialise();
  EXPECT_FALSE(store.IsInitialising());
  store.BeginLoad();
  EXPECT_TRUE(store.IsInitialising());
  store.Initialise();
  EXPECT_FALSE(store.IsInitialising());
}

// Score and Stars go back to 0 and 1 while Coins keeps 33. Stars falls from 4 to 1 although its
// mode is OnlyIncrease, so the reset is not bound by the change mode. It does notify listeners,
// here with (0, 120).
TEST(WorldVariableStore, ResetToStartReturnsAtSceneStartKeepFromPreviousStays) {
  WorldVariableStore store;
  Configure(store);
  store.Initialise();
  store.Find("Score")->SetDirect(120);
  store.Find("Stars")->SetDirect(4);
  store.Find("Coins")->SetDirect(33);
  RecordingListener listener;
  store.Find("Score")->SetListener(&listener);

  store.ResetForNewScene();
  EXPECT_EQ(store.Find("Score")->Value(), 0);
  EXPECT_EQ(store.Find("Stars")->Value(), 1);
  EXPECT_EQ(store.Find("Coins")->Value(), 33);
  EXPECT_EQ(listener.ints, (std::vector<std::pair<int, int>>{{0, 120}}));
}

TEST(WorldVariableStore, KeepFromPreviousSurvivesARestartAndResetToStartDoesNot) {
  ScopedTempDir dir;
  {
    SaveDatabase database;
    WorldVariableStore store;
    Configure(store);
    database.Register(store);
    ASSERT_TRUE(database.Open(dir.Path()));
    store.Initialise();
    store.Find("coins")->SetDirect(250);
    store.Find("Gems")->SetFloat(1.5f);
    store.Find("Score")->SetDirect(999);
    // The tick is long enough for the pending changes to be saved, which clears the dirty flag.
    // The next assignment makes new work that only closing can save.
    database.Tick(1.0f);
    EXPECT_FALSE(store.IsDirty());
    store.Find("Coins")->SetDirect(260);  // committed by Close
  }
  SaveDatabase database;
  WorldVariableStore store;
  database.Register(store);  // the save loads before the configuration arrives
  ASSERT_TRUE(database.Open(dir.Path()));
  Configure(store);
  store.Initialise();
  EXPECT_EQ(store.Find("Coins")->Value(), 260);
  EXPECT_EQ(store.Find("Gems")->Value(), 5);
  EXPECT_EQ(store.Find("Gems")->FloatValue(), 1.5f);
  EXPECT_EQ(store.Find("Score")->Value(), 0);
  RawConnection reader(database.FilePath());
  // A ResetToStart variable is not merely ignored on loading; no row is written for it. Rows are
  // looked up here by the lower-case name.
  EXPECT_EQ(reader.Text("SELECT count(*) FROM world_variables WHERE name = 'score'"), "0");
}

// Loading tolerates bad rows one by one: text in an integer column skips that row and leaves the
// start value, while a number outside the limits is brought within them, so -50 becomes 0.
TEST(WorldVariableStore, StoredValuesAreValidatedAndUnconfiguredRowsKept) {
  ScopedTempDir dir;
  {
    SaveDatabase database;
    WorldVariableStore store;
    database.Register(store);
    // Opening with the store registered creates the table that the raw insert below relies on. The
    // scope ends before the writer opens the file.
    ASSERT_TRUE(database.Open(dir.Path()));
  }
  {
    RawConnection writer(dir / "save.db");
    ASSERT_TRUE(
        writer.Exec("INSERT INTO world_variables VALUES ('gems', 'lots', 1.0), ('coins', -50, -50.0), "
                    "('retired', 42, 42.0)"));
  }
  SaveDatabase database;
  WorldVariableStore store;
  Configure(store);
  database.Register(store);
  LogCapture capture;
  ASSERT_TRUE(database.Open(dir.Path()));
  store.Initialise();
  EXPECT_EQ(store.Find("Gems")->Value(), 5);   // unreadable row skipped
  EXPECT_EQ(store.Find("Coins")->Value(), 0);  // the limits apply to stored values
  EXPECT_TRUE(capture.Contains("skipped 1"));
  // Changing a variable gives Flush something to write, so the check on the retired row shows that
  // saving does not delete names absent from the configuration.
  store.Find("Coins")->SetDirect(1);
  ASSERT_TRUE(database.Flush());
  RawConnection reader(database.FilePath());
  EXPECT_EQ(reader.Text("SELECT value FROM world_variables WHERE name = 'retired'"), "42");
}

// An assignment made inside a callback takes effect at once and notifies its own listener: Coins
// set to 21 makes the forwarder set Score to 42, which reports (42, 0).
TEST(WorldVariableStore, ListenersMayAssignOtherVariables) {
  WorldVariableStore store;
  Configure(store);
  struct Forwarder final : WorldVariableListener {
    WorldVariable* target = nullptr;
    void UpdateValue(int newValue, int) override { target->SetDirect(newValue * 2); }
  } forwarder;
  forwarder.target = store.Find("Score");
  RecordingListener scoreListener;
  store.Find("Score")->SetListener(&scoreListener);
  store.Find("Coins")->SetListener(&forwarder);
  store.Find("Coins")->SetDirect(21);
  EXPECT_EQ(store.Find("Score")->Value(), 42);
  EXPECT_EQ(scoreListener.ints, (std::vector<std::pair<int, int>>{{42, 0}}));
}

}  // namespace
