// Recording and replaying from the command line: a record never lands on the save or on the replay
// being read, a bad replay is refused line by line before anything is played, and a record that
// cannot be written says so.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/e2e/game_run.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int BAD_INPUT_STATUS = 2;

// The seed is fixed, so runs of equal length differ only in the arguments a test adds through
// With. Tests that need the autopilot to jump ask for 20 seconds instead of the default 2.
std::vector<std::string> Headless(const fs::path& data, const char* seconds = "2") {
  return {"--headless", "--json", "--seed", "4", "--seconds", seconds, "--data-dir", data.string()};
}

// Takes the list by value, so the caller's arguments stay as they were and the extra ones go last.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class RecordReplayTest : public ::testing::Test {
 protected:
  // Plays one normal run to create a save and keeps its bytes as the reference for
  // ExpectSaveUnchanged. A failed ASSERT here keeps the test body from running without a valid
  // reference.
  void SetUp() override {
    data = dir / "data";
    GameRun first = GameRun::Start(dir.Path(), Headless(data));
    ASSERT_EQ(first.status, 0) << first.err;
    save = ScopedTempDir::ReadBytes(data / "save.db");
    ASSERT_FALSE(save.empty());
  }
  // Compares the file byte for byte, so even a rewrite that leaves the same rows in a different
  // layout fails.
  void ExpectSaveUnchanged() { EXPECT_EQ(ScopedTempDir::ReadBytes(data / "save.db"), save) << "the save was changed"; }

  ScopedTempDir dir;
  fs::path data;
  std::string save;
};

TEST_F(RecordReplayTest, ARecordOntoTheSaveIsRefusedHoweverItIsSpelt) {
  fs::create_directories(dir / "elsewhere");
  // A hard link is a second name for the same file, so tidying up or resolving the path cannot
  // reveal it; the symlink can be followed to its target.
  fs::create_hard_link(data / "save.db", dir / "elsewhere" / "hard.db");
  fs::create_symlink(data / "save.db", dir / "elsewhere" / "soft.db");
  // The first five spellings reach save.db itself; the last two name the -wal and -journal files
  // that SQLite keeps beside a database and may need to recover it.
  const std::string spellings[] = {
      (data / "save.db").string(),
      (data / "." / "save.db").string(),
      (dir / "elsewhere" / ".." / "data" / "save.db").string(),
      (dir / "elsewhere" / "hard.db").string(),
      (dir / "elsewhere" / "soft.db").string(),
      (data / "save.db-wal").string(),
      (dir / "elsewhere" / ".." / "data" / "save.db-journal").string(),
  };
  for (const std::string& path : spellings) {
    GameRun r = GameRun::Start(dir.Path(), With(Headless(data), {"--record", path}));
    EXPECT_EQ(r.status, BAD_INPUT_STATUS) << path << ": " << r.err;
    EXPECT_NE(r.err.find("refusing to record onto"), std::string::npos) << r.err;
    ExpectSaveUnchanged();
  }
}

TEST_F(RecordReplayTest, ARecordOntoTheReplayBeingReadIsRefused) {
  const std::string replay = "# taps\n30 tap\n90 tap\n";
  ScopedTempDir::WriteBytes(dir / "r.txt", replay);
  fs::create_hard_link(dir / "r.txt", dir / "r-link.txt");
  for (const fs::path& record : {dir / "r.txt", dir / "." / "r.txt", dir / "r-link.txt"}) {
    GameRun r = GameRun::Start(
        dir.Path(), With(Headless(data), {"--replay", (dir / "r.txt").string(), "--record", record.string()}));
    EXPECT_EQ(r.status, BAD_INPUT_STATUS) << record << ": " << r.err;
    // Opening the record for writing would empty the replay under any of these names, so its
    // content is checked as well as the status.
    EXPECT_EQ(ScopedTempDir::ReadBytes(dir / "r.txt"), replay);
  }
}

TEST_F(RecordReplayTest, ARecordReplacesTheOldOneOnlyWhenTheRunIsOver) {
  fs::path record = dir / "run.txt";
  ScopedTempDir::WriteBytes(record, "# the old record\n5 tap\n");
  // A run that stops after the record was begun: its replay presses a button the game does not have.
  ScopedTempDir::WriteBytes(dir / "r.txt", "1 tap\n2 button NoSuchButton\n");
  GameRun failed = GameRun::Start(
      dir.Path(), With(Headless(data), {"--replay", (dir / "r.txt").string(), "--record", record.string()}));
  ASSERT_EQ(failed.status, BAD_INPUT_STATUS) << failed.err;
  EXPECT_EQ(ScopedTempDir::ReadBytes(record), "# the old record\n5 tap\n")
      << "a failed run leaves the old record whole";

  // Uses the same record path as the failed run, so it also shows that the failure does not stop a
  // later run from replacing the old record.
  GameRun r = GameRun::Start(dir.Path(), With(Headless(data, "20"), {"--record", record.string()}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string written = ScopedTempDir::ReadBytes(record);
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // test.
  EXPECT_EQ(written.rfind("# pelka input", 0), 0u) << written.substr(0, 100);
  EXPECT_NE(written.find(" tap\n"), std::string::npos) << "the autopilot jumped in 20 s";
  GameRun replayed = GameRun::Start(dir.Path(), With(Headless(data, "20"), {"--replay", record.string()}));
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  // Checked after both the failed and the successful run, so a temporary file left in this
  // directory by either one is found.
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "left behind: " << entry.path();
}

TEST_F(RecordReplayTest, ARecordThatCannotBeWrittenFailsTheRunWithTheReason) {
  // On Linux /dev/full can be opened, but writes to it fail with "No space left on device", so the
  // error comes from writing and not from opening.
  GameRun r = GameRun::Start(dir.Path(), With(Headless(data, "20"), {"--record", "/dev/full"}));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("cannot write the record file /dev/full: No space left on device"), std::string::npos) << r.err;
  // Here the parent directories do not exist, so the file cannot even be created.
  GameRun missing =
      GameRun::Start(dir.Path(), With(Headless(data), {"--record", (dir / "no" / "such" / "r.txt").string()}));
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("cannot write the record file"), std::string::npos) << missing.err;
}

TEST_F(RecordReplayTest, ABadReplayIsRefusedAtItsLineBeforeAnythingIsPlayed) {
  const std::pair<std::string, std::string> cases[] = {
      {"1 tap\n20 tap\n10 tap\n", "r.txt:3: frame 10 comes after frame 20"},
      {"1 tap\n2 button NoSuchButton\n", "r.txt:2: no button named NoSuchButton"},
      {"1 tap\n\n10.5 tap\n", "r.txt:3: expected a whole frame number, got \"10.5\""},
  };
  for (const auto& [text, message] : cases) {
    ScopedTempDir::WriteBytes(dir / "r.txt", text);
    GameRun r = GameRun::Start(dir.Path(), With(Headless(data), {"--replay", (dir / "r.txt").string()}));
    EXPECT_EQ(r.status, BAD_INPUT_STATUS) << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // Empty standard output means that no JSON summary was printed, as a played run would have
    // done.
    EXPECT_TRUE(r.out.empty()) << r.out.substr(0, 200);
    ExpectSaveUnchanged();
  }
}

}  // namespace
