// Every input kept in fuzz/corpus (seeds and the findings of past fuzzing runs) goes through the same
// entry as its fuzz target, in the normal build: a finding once fixed stays fixed.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/content_input.h"
#include "fuzz/content_run_input.h"
#include "fuzz/replay_input.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
// The source directory is compiled in, so the tests find their files from whatever directory they
// are started in.
const fs::path CORPUS = fs::path(PELKA_SOURCE_DIR) / "fuzz" / "corpus";

// The files directly in one target's folder, in no fixed order. A folder that does not exist gives
// an empty list, where the iterator would throw.
std::vector<fs::path> Inputs(const std::string& target) {
  std::vector<fs::path> files;
  if (!fs::is_directory(CORPUS / target)) return files;
  for (const auto& entry : fs::directory_iterator(CORPUS / target))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

TEST(FuzzCorpusTest, ContentInputsEndInAContentErrorOrAreRead) {
  std::vector<fs::path> inputs = Inputs("content");
  // Without this, a missing or empty folder would let the loop below pass with nothing read.
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs)
    EXPECT_NO_THROW(fuzz_input::ReadContent(ScopedTempDir::ReadBytes(input))) << input;
}

TEST(FuzzCorpusTest, TheShippedContentIsReadByItsOwnReader) {
  for (const GameContent::FileReader& file : GameContent::Files()) {
    // Not throwing is too weak here, since refused content does not throw either; the count shows
    // that a reader took the file.
    EXPECT_GE(fuzz_input::ReadContent(ScopedTempDir::ReadBytes(fs::path(PELKA_SOURCE_DIR) / "content" / file.name)), 1)
        << file.name;
  }
}

TEST(FuzzCorpusTest, ReplayInputsEndInABadInputErrorOrSurviveBeingWrittenAgain) {
  std::vector<fs::path> inputs = Inputs("replay");
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) EXPECT_TRUE(fuzz_input::ReadReplay(ScopedTempDir::ReadBytes(input))) << input;
}

TEST(FuzzCorpusTest, ContentRunInputsAreRefusedOrPlayed) {
  // No check for an empty list: the shipped file played below gives this test something to run in
  // any case.
  for (const fs::path& input : Inputs("content_run"))
    EXPECT_NO_THROW(fuzz_input::PlayContent(ScopedTempDir::ReadBytes(input), fs::path(PELKA_SOURCE_DIR) / "content"))
        << input;
  std::string shipped = ScopedTempDir::ReadBytes(fs::path(PELKA_SOURCE_DIR) / "content" / "segments.json");
  // The input is a content file's name, a line break, then that file's text.
  EXPECT_TRUE(fuzz_input::PlayContent("segments.json\n" + shipped, fs::path(PELKA_SOURCE_DIR) / "content"));
}

}  // namespace
