// The game meets bad files on disk: a damaged save is kept aside and the game starts fresh; broken
// content stops it with an error naming the file and the place in it, and touches no save.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "tests/e2e/game_run.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each case prepares a save or a content folder in its own temporary directory, runs the headless
// game on it, and then judges the exit status, stderr, stdout and the files left behind. Two
// tables drive most of it: one turns good save bytes into damaged ones, the other breaks one
// content file and lists the strings stderr must hold. Both start from something that works, a
// save the game wrote itself or a full copy of the shipped content, so the one change made is what
// the outcome depends on.
constexpr auto RUN_LIMIT = 60s;
// Bad command-line values end with 2 as well, so the status alone does not prove a content error;
// the tests also look for the file name in stderr.
constexpr int CONTENT_ERROR_STATUS = 2;

using RunResult = GameRun;

// The caller's arguments follow the fixed ones. Each caller passes a --data-dir inside `dir`,
// which keeps a run away from other saves.
RunResult RunGame(const ScopedTempDir& dir, std::vector<std::string> args, const char* seconds = "3") {
  std::vector<std::string> all{"--headless", "--seed", "5", "--seconds", seconds, "--json"};
  all.insert(all.end(), args.begin(), args.end());
  return GameRun::Start(dir.Path(), all, RUN_LIMIT);
}

std::vector<std::string> ErrorLines(const std::string& log) { return ChildProcess::LinesWith(log, "[error]"); }

// The size check comes first because the subtraction is unsigned: for "a" and "-wal", 1 - 4 would
// wrap to a huge offset and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The copies kept of damaged saves (not the -wal, -shm and -journal files kept beside them).
std::vector<fs::path> KeptAside(const fs::path& data) {
  // Throws if `data` does not exist. Directory order is unspecified, so an element can be picked
  // by index only once the count is known to be 1.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(data)) {
    std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") == std::string::npos) continue;
    if (EndsWith(name, "-wal") || EndsWith(name, "-shm") || EndsWith(name, "-journal")) continue;
    kept.push_back(entry.path());
  }
  return kept;
}

// A save written by a short, normal run; shared by the cases.
class BadFilesTest : public ::testing::Test {
 protected:
  // googletest calls this once for each suite, so BadFilesTest and the two suites derived from it
  // each run the game once and overwrite the same static string.
  static void SetUpTestSuite() {
    ScopedTempDir dir;
    RunResult r = RunGame(dir, {"--data-dir", (dir / "data").string()}, "30");
    ASSERT_EQ(r.status, 0) << r.err;
    goodSave = ScopedTempDir::ReadBytes(dir / "data" / "save.db");
    // The damage functions rely on this size: a cut at 6000 really shortens the file, and
    // `good.size() - 4096` cannot wrap below zero.
    ASSERT_GT(goodSave.size(), 8192u) << "the save should span several pages";
  }
  static std::string goodSave;
};

std::string BadFilesTest::goodSave;

// The table is built before any suite has been set up, when goodSave is still empty. So an entry
// holds a function that gets the good bytes while its test runs, not the damaged bytes themselves.
struct DamagedSave {
  const char* name;
  std::function<std::string(const std::string& good)> damage;
};

// googletest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// otherwise a failure would show the parameter as raw bytes.
void PrintTo(const DamagedSave& d, std::ostream* os) { *os << d.name; }

// The fixed seed gives the same bytes on each run and platform, since the standard defines the
// output of mt19937, so a failure can be repeated.
std::string Garbage(size_t size) {
  std::mt19937 rng(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// With 4096-byte pages, the cut at 6000 leaves one whole page and 1904 bytes of the next. The
// zeroed case keeps the file's full length, so its size gives no hint of the damage. The last two
// entries ignore the good save.
const DamagedSave DAMAGED_SAVES[] = {
    {"TruncatedAfterItsFirstPage", [](const std::string& good) { return good.substr(0, 6000); }},
    {"TruncatedInsideTheHeader", [](const std::string& good) { return good.substr(0, 60); }},
    {"PagesAfterTheFirstZeroed",
     [](const std::string& good) { return good.substr(0, 4096) + std::string(good.size() - 4096, '\0'); }},
    {"Garbage", [](const std::string&) { return Garbage(16384); }},
    {"TextFile", [](const std::string&) { return std::string("coins=1000000\ngems=500\n"); }},
};

// BadFilesTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedSaveTest : public BadFilesTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, IsKeptAsideWithOneErrorAndTheGameStartsFresh) {
  ScopedTempDir dir;
  fs::path data = dir / "data";
  fs::create_directories(data);
  // Held in memory because save.db is a different file after the run; the kept copy is compared
  // with these bytes.
  std::string damaged = GetParam().damage(goodSave);
  ScopedTempDir::WriteBytes(data / "save.db", damaged);

  RunResult r = RunGame(dir, {"--data-dir", data.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(nlohmann::json::accept(r.out)) << "a summary: " << r.out;

  std::vector<std::string> errors = ErrorLines(r.err);
  // An assertion that stops the test, since errors[0] is read next; the same goes for the count of
  // kept copies before kept[0].
  ASSERT_EQ(errors.size(), 1u) << r.err;
  EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
  std::vector<fs::path> kept = KeptAside(data);
  ASSERT_EQ(kept.size(), 1u) << r.err;
  EXPECT_NE(errors[0].find(kept[0].string()), std::string::npos) << "the error names the kept copy: " << errors[0];
  EXPECT_EQ(ScopedTempDir::ReadBytes(kept[0]), damaged) << "the kept copy is the file as it was found";

  // The same path as the damaged file, now expected to hold the new database the game made in its
  // place.
  SaveSnapshot fresh = SaveSnapshot::Read(data / "save.db");
  EXPECT_EQ(fresh.integrity, "ok");
  EXPECT_TRUE(fresh.Preference("CurrentLevel").has_value()) << "the fresh save is in use";
}

// The entry's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BadFiles, DamagedSaveTest, ::testing::ValuesIn(DAMAGED_SAVES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadFilesTest, AnEmptySaveFileIsAFreshDatabaseNotADamagedOne) {
  ScopedTempDir dir;
  fs::path data = dir / "data";
  fs::create_directories(data);
  ScopedTempDir::WriteBytes(data / "save.db", "");
  RunResult r = RunGame(dir, {"--data-dir", data.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(ErrorLines(r.err).empty()) << r.err;
  EXPECT_TRUE(KeptAside(data).empty());
  EXPECT_EQ(SaveSnapshot::Read(data / "save.db").integrity, "ok");
}

// How a content file is broken, and what the error must name.
struct BrokenContent {
  // Also the test's name suffix. `file` is relative to the content folder, and `breakIt` maps its
  // whole text to the broken text.
  const char* name;
  const char* file;
  std::function<std::string(const std::string& text)> breakIt;
  // Each string is sought on its own anywhere in stderr. One string such as "sky.json:
  // /orbit/sunRadious: unknown field" fixes the exact wording, while separate ones leave the text
  // between them free.
  std::vector<std::string> mentions;
};

void PrintTo(const BrokenContent& c, std::ostream* os) { *os << c.name << " in " << c.file; }

// Applies `edit` to the parsed file (member order kept) and writes it back as text.
std::function<std::string(const std::string&)> EditJson(std::function<void(nlohmann::ordered_json&)> edit) {
  // Captured by copy, because the returned function outlives the parameter. The result is always
  // valid JSON, so duplicate keys and 1e400 have to be made with Replace on the text.
  return [edit](const std::string& text) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    edit(j);
    return j.dump(1);
  };
}

// Replaces the first `from` in the text.
std::function<std::string(const std::string&)> Replace(std::string from, std::string to) {
  // Text without `from` comes back unchanged; the game then starts normally and the case fails on
  // its exit status, so a stale pattern shows up.
  return [from, to](std::string text) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
}

// Places are JSON pointers with indexes from 0: an edit at templates[1], elements[0] is expected
// as /templates/1/elements/0. The syntax errors, CutInHalf and TrailingComma, look for a line
// instead.
const BrokenContent BROKEN_CONTENT[] = {
    {"DeeplyNested",
     "segments.json",
     [](const std::string&) { return "{\"templates\": " + std::string(50000, '[') + std::string(50000, ']') + "}"; },
     {"segments.json", "/templates/0/0", "nested deeper than 64 levels"}},
    {"NumberBeyondADouble",
     "pelka.json",
     Replace(R"("jumpStrength": 14.5)", R"("jumpStrength": 1e400)"),
     {"pelka.json: /pelka/jumpStrength: ", "number out of range"}},
    {"DuplicateKey",
     "tricks.json",
     Replace(R"("score": 150)", R"("score": 150, "score": 9000)"),
     {"tricks.json: /tricks/0/score: ", "duplicate key"}},
    {"UnknownElementType",
     "segments.json",
     EditJson([](auto& j) { j["templates"][1]["elements"][0]["type"] = "Rokc1"; }),
     {"segments.json: /templates/1/elements/0/type: unknown element type"}},
    {"MisspeltKey",
     "sky.json",
     Replace(R"("sunRadius")", R"("sunRadious")"),
     {"sky.json: /orbit/sunRadious: unknown field"}},
    {"MissingSpeed",
     "pelka.json",
     EditJson([](auto& j) { j["pelka"].erase("defaultSpeed"); }),
     {"pelka.json", "/pelka/defaultSpeed", "missing field"}},
    {"MissingTrickName",
     "tricks.json",
     EditJson([](auto& j) { j["tricks"][1].erase("trickName"); }),
     {"tricks.json", "/tricks/1/trickName", "missing field"}},
    {"MissingSegmentPoints",
     "segments.json",
     EditJson([](auto& j) { j["templates"][2].erase("points"); }),
     {"segments.json", "/templates/2/points", "missing field"}},
    {"MissingMissionId",
     "missions.json",
     EditJson([](auto& j) { j["levels"][0]["missionsThisLevel"][1].erase("ID"); }),
     {"missions.json", "/levels/0/missionsThisLevel/1/ID"}},
    {"JumpStrengthNotANumber",
     "pelka.json",
     EditJson([](auto& j) { j["pelka"]["jumpStrength"] = "high"; }),
     {"pelka.json", "/pelka/jumpStrength"}},
    {"CutInHalf",
     "segments.json",
     [](const std::string& text) { return text.substr(0, text.size() / 2); },
     {"segments.json", "line", "column"}},
    {"LevelOnAnUnknownSegment",
     "levels.json",
     EditJson([](auto& j) {
       // The JSON stays valid and only a name inside the argument string is wrong, so the error
       // must give that name as well as the pointer.
       j["groups"][1]["levels"][2]["arguments"] = "-segments Lava -difficulty 1 -distance 300 -stars 1,2,3";
     }),
     {"levels.json", "/groups/1/levels/2/arguments", "Lava"}},
    {"TrailingComma",
     "world_variables.json",
     [](const std::string& text) {
       // The comma goes just before the last closing bracket, turning [1] into [1,] with a line
       // break after the comma.
       size_t last = text.rfind(']');
       return text.substr(0, last) + ",\n" + text.substr(last);
     },
     {"world_variables.json", "line"}},
};

class BrokenContentTest : public BadFilesTest, public ::testing::WithParamInterface<BrokenContent> {};

TEST_P(BrokenContentTest, StopsWithAnErrorNamingTheFileAndPlaceAndLeavesTheSaveAlone) {
  const BrokenContent& c = GetParam();
  ScopedTempDir dir;
  fs::path content = dir / "content";
  fs::copy(fs::path(PELKA_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  std::string text = ScopedTempDir::ReadBytes(content / c.file);
  // Without this check a wrong file name in the table would break an empty text and could still
  // end in a content error.
  ASSERT_FALSE(text.empty()) << c.file;
  ScopedTempDir::WriteBytes(content / c.file, c.breakIt(text));
  fs::path data = dir / "data";
  fs::create_directories(data);
  ScopedTempDir::WriteBytes(data / "save.db", goodSave);

  RunResult r = RunGame(dir, {"--content-dir", content.string(), "--data-dir", data.string()});
  EXPECT_EQ(r.status, CONTENT_ERROR_STATUS) << r.err;
  for (const std::string& m : c.mentions)
    EXPECT_NE(r.err.find(m), std::string::npos) << "no '" << m << "' in: " << r.err;
  EXPECT_TRUE(r.out.empty()) << "no summary for a run that never started: " << r.out;
  // Compared byte for byte, so even a rewrite that kept the same progress would fail.
  EXPECT_EQ(ScopedTempDir::ReadBytes(data / "save.db"), goodSave) << "the save was changed";
  EXPECT_TRUE(KeptAside(data).empty());
}

INSTANTIATE_TEST_SUITE_P(BadFiles, BrokenContentTest, ::testing::ValuesIn(BROKEN_CONTENT),
                         [](const auto& info) { return std::string(info.param.name); });

// A content file that is no file: a directory would read as a syntax error, a FIFO would hang the start.
TEST_F(BadFilesTest, AContentPathThatIsNoRegularFileIsRefusedAtOnce) {
  // `kind` is both the label in failures and the exact words expected in the game's message.
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const auto& [kind, make] : cases) {
    ScopedTempDir dir;
    fs::path content = dir / "content";
    fs::copy(fs::path(PELKA_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    // The name must be free first: neither a directory nor a FIFO can be created over an existing
    // file.
    fs::remove(content / "tricks.json");
    make(content / "tricks.json");
    RunResult r = RunGame(dir, {"--content-dir", content.string(), "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.status, CONTENT_ERROR_STATUS) << kind << ": " << r.err;
    EXPECT_NE(r.err.find("tricks.json: not a regular file (" + std::string(kind) + ")"), std::string::npos) << r.err;
  }
}

}  // namespace
