/*
 * Exercises a key-value store of ints, floats, strings and bools, both alone in memory and as a
 * participant of a SaveDatabase. The restart tests share one shape: an inner scope registers the
 * store, opens the database, writes and ends, then a second pair on the same directory reads back.
 * Register comes before Open in them, so Open is what fills the store. Where a RawConnection is
 * used, it shows what is committed to the file, as opposed to what the store holds in memory. The
 * tests without a database cover type conversion, the revision counter and Save with no file.
 */
#include "platform/storage/preferences.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/save_database.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

TEST(Preferences, EveryTypeSurvivesARestart) {
  ScopedTempDir dir;
  {
    // Declared before the store and so destroyed after it: the store still has its database while
    // it goes away.
    SaveDatabase database;
    Preferences prefs;
    database.Register(prefs);
    ASSERT_TRUE(database.Open(dir.Path()));
    prefs.SetInt("CurrentLevel", 4);
    prefs.SetInt("Negative", -17);
    prefs.SetFloat("Volume", 0.35f);
    prefs.SetString("PrefsAllItems", "{\"items\":[\"bike\"]}");
    prefs.SetString("Empty", "");
    prefs.SetString("Unicode", "Pe\u0142ka \u2764");
    // An apostrophe in both key and value would end a quoted SQL literal, so this pair survives
    // only if it is handled as data.
    prefs.SetString("Quote'Key", "it's; DROP TABLE preferences; --");
    prefs.SetBool("TUTORIAL", true);
    prefs.SetInt("Gone", 1);
    ASSERT_TRUE(prefs.Save());
    // The first Save has committed this row, so the second must remove it from the file and not
    // just drop a pending write.
    prefs.DeleteKey("Gone");
    ASSERT_TRUE(prefs.Save());
  }
  SaveDatabase database;
  Preferences prefs;
  database.Register(prefs);
  ASSERT_TRUE(database.Open(dir.Path()));
  EXPECT_EQ(prefs.GetInt("CurrentLevel"), 4);
  EXPECT_EQ(prefs.GetInt("Negative"), -17);
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.35f);  // exact: a float round-trips through a double
  EXPECT_EQ(prefs.GetString("PrefsAllItems"), "{\"items\":[\"bike\"]}");
  // A stored empty string is not a missing key: a lost row would give "default" below.
  EXPECT_TRUE(prefs.HasKey("Empty"));
  EXPECT_EQ(prefs.GetString("Empty", "default"), "");
  EXPECT_EQ(prefs.GetString("Unicode"), "Pe\u0142ka \u2764");
  EXPECT_EQ(prefs.GetString("Quote'Key"), "it's; DROP TABLE preferences; --");
  EXPECT_TRUE(prefs.GetBool("TUTORIAL"));
  EXPECT_FALSE(prefs.HasKey("Gone"));
  // Nine keys were set and one deleted, 9 - 1 = 8; this also catches rows that nobody wrote.
  EXPECT_EQ(prefs.Count(), 8u);
}

TEST(Preferences, DeleteAllSurvivesARestartAndLaterWritesStay) {
  ScopedTempDir dir;
  {
    SaveDatabase database;
    Preferences prefs;
    database.Register(prefs);
    ASSERT_TRUE(database.Open(dir.Path()));
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Save());
    // Both keys are rows in the file by now; clearing memory alone would bring them back at the
    // next Open.
    prefs.DeleteAll();
    prefs.SetInt("c", 3);  // written after the delete, in the same flush
    // The flush has to clear the old rows before it inserts c; the other way round c would go with
    // them.
    ASSERT_TRUE(prefs.Save());
  }
  SaveDatabase database;
  Preferences prefs;
  database.Register(prefs);
  ASSERT_TRUE(database.Open(dir.Path()));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_EQ(prefs.GetInt("c"), 3);
}

// Writes change memory at once; the file changes only when the database flushes. A flush commits every
// pending change, whoever triggers it (Save, the once-a-second Tick, Close, another participant's save).
TEST(Preferences, UnsavedWritesReachTheFileOnlyWithTheNextFlush) {
  ScopedTempDir dir;
  SaveDatabase database;
  Preferences prefs;
  TestParticipant other;
  database.Register(prefs);
  database.Register(other);
  ASSERT_TRUE(database.Open(dir.Path()));
  // A separate connection sees committed data only, which is what a restart would find.
  RawConnection reader(database.FilePath());

  prefs.SetInt("saved", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("saved", 2);
  prefs.SetInt("unsaved", 9);
  EXPECT_EQ(prefs.GetInt("unsaved"), 9);  // memory has it at once
  // A crash now would lose only these two writes: the file still holds the last commit.
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'saved'"), "1");
  // nullopt means that no row matched, which is different from a row with empty text.
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'unsaved'"), std::nullopt);

  other.Set("x", 1);
  ASSERT_TRUE(database.Flush());  // someone else's save carries the preferences along
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'saved'"), "2");
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'unsaved'"), "9");

  prefs.SetInt("ticked", 5);
  // The flush above restarted the interval, so one whole second is just enough to make the next
  // one due.
  database.Tick(1.0f);
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'ticked'"), "5");
}

// Numbers convert between int, float and bool on reading. Text read as a number, or a number read
// as text, gives the caller's default.
TEST(Preferences, ReadingAnotherTypeThanStored) {
  Preferences prefs;  // memory only
  prefs.SetFloat("f", 2.7f);
  prefs.SetFloat("neg", -2.7f);
  prefs.SetFloat("huge", 1e20f);
  prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  prefs.SetInt("i", 5);
  prefs.SetInt("zero", 0);
  prefs.SetString("s", "12");

  EXPECT_EQ(prefs.GetInt("f"), 2);
  // Conversion cuts toward zero: -2.7 gives -2, where rounding down would give -3.
  EXPECT_EQ(prefs.GetInt("neg"), -2);
  // 1e20 does not fit an int, and a plain cast of it is undefined behaviour, so the result is held
  // at the maximum.
  EXPECT_EQ(prefs.GetInt("huge"), std::numeric_limits<int>::max());
  // NaN has no nearest int to clamp to, so it counts as unreadable and yields the default.
  EXPECT_EQ(prefs.GetInt("nan", 42), 42);
  EXPECT_EQ(prefs.GetFloat("i"), 5.0f);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetFloat("s", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("i", "none"), "none");
  EXPECT_TRUE(prefs.GetBool("i"));
  // The default is true on purpose: a false result proves that the stored zero was used.
  EXPECT_FALSE(prefs.GetBool("zero", true));
  EXPECT_TRUE(prefs.GetBool("f"));
  EXPECT_TRUE(prefs.GetBool("s", true));
  EXPECT_FALSE(prefs.GetBool("missing"));
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);

  prefs.SetString("i", "now text");  // a new type replaces the old
  EXPECT_EQ(prefs.TypeOf("i"), Preferences::Type::String);
  EXPECT_EQ(prefs.GetInt("i", -3), -3);
}

TEST(Preferences, EveryKindOfChangeGrowsTheRevision) {
  Preferences prefs;
  prefs.SetString("Name", "a");
  struct Case {
    const char* name;
    void (*change)(Preferences&);
  };
  // The cases run in order on one store and build on each other: the second repeats the value of
  // the first, and "delete" needs the A they set.
  const Case cases[] = {
      {"int", [](Preferences& p) { p.SetInt("A", 1); }},
      {"same int again", [](Preferences& p) { p.SetInt("A", 1); }},
      {"float", [](Preferences& p) { p.SetFloat("B", 2); }},
      {"bool", [](Preferences& p) { p.SetBool("C", true); }},
      {"string in place", [](Preferences& p) { p.SetString("Name", "b"); }},
      {"delete", [](Preferences& p) { p.DeleteKey("A"); }},
      {"delete all", [](Preferences& p) { p.DeleteAll(); }},
  };
  for (const Case& c : cases) {
    unsigned before = prefs.revision();
    c.change(prefs);
    EXPECT_GT(prefs.revision(), before) << c.name;
  }
  unsigned before = prefs.revision();
  // C went with "delete all", so this is the default for a missing key; looking it up must not
  // create it.
  EXPECT_FALSE(prefs.GetBool("C"));
  EXPECT_EQ(prefs.revision(), before) << "reading changes nothing";
}

TEST(Preferences, WorkWithoutADatabase) {
  Preferences prefs;
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());  // nothing to save to
  // A failed Save leaves the value in memory.
  EXPECT_EQ(prefs.GetInt("a"), 1);
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
}

// Open merges the file into what memory already holds, and a pending change beats the stored row.
// All three keys are stored as 1, then a is overwritten, b deleted unseen and c written and
// deleted.
TEST(Preferences, WritesMadeBeforeTheFileOpensWinOverStoredValues) {
  ScopedTempDir dir;
  {
    SaveDatabase database;
    Preferences prefs;
    database.Register(prefs);
    ASSERT_TRUE(database.Open(dir.Path()));
    // No Save call: these rows reach the file through the flush at the end of the scope.
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 1);
    prefs.SetInt("c", 1);
  }
  SaveDatabase database;
  Preferences prefs;
  database.Register(prefs);
  prefs.SetInt("a", 2);
  prefs.DeleteKey("b");  // not loaded yet, deleted all the same
  prefs.SetInt("c", 1);
  // Set then delete must leave a pending delete. If the two simply cancelled out, the stored c = 1
  // would load.
  prefs.DeleteKey("c");
  ASSERT_TRUE(database.Open(dir.Path()));
  EXPECT_EQ(prefs.GetInt("a"), 2);
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(prefs.HasKey("c"));
  ASSERT_TRUE(prefs.Save());
  RawConnection reader(database.FilePath());
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'a'"), "2");
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'b'"), std::nullopt);
  EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'c'"), std::nullopt);
}

TEST(Preferences, UnreadableStoredRowsAreSkippedNotApplied) {
  ScopedTempDir dir;
  {
    SaveDatabase database;
    Preferences prefs;
    database.Register(prefs);
    ASSERT_TRUE(database.Open(dir.Path()));
    prefs.SetInt("good", 1);
  }
  {
    RawConnection writer(dir / "save.db");
    // Three different faults: text under an int type, a number above the int maximum of
    // 2147483647, and a type name the store does not use.
    ASSERT_TRUE(
        writer.Exec("INSERT INTO preferences VALUES ('text as int', 'int', 'abc'), "
                    "('too big', 'int', 9999999999), ('odd type', 'blob', 1)"));
  }
  SaveDatabase database;
  Preferences prefs;
  database.Register(prefs);
  // Starts before Open because rows are skipped, and counted, while loading.
  LogCapture capture;
  ASSERT_TRUE(database.Open(dir.Path()));
  EXPECT_EQ(prefs.GetInt("good"), 1);
  EXPECT_FALSE(prefs.HasKey("text as int"));
  EXPECT_FALSE(prefs.HasKey("too big"));
  EXPECT_FALSE(prefs.HasKey("odd type"));
  EXPECT_TRUE(capture.Contains("skipped 3"));
}

}  // namespace
