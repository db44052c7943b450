/*
 * Checks how a recorded list of gestures is read back, one gesture per call with its frame number,
 * and how faulty input is refused. Text comes from a string stream in most tests, and the reader
 * ends by returning nothing or by throwing an error that names the file and line. Validate goes
 * through a whole file on disk in advance and returns the buttons it will press.
 */
#include "autopilot/replay_reader.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/bad_input_error.h"
#include "autopilot/record_writer.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

// The error a replay of `text` stops with, or "" when it reads to the end.
std::string ErrorOf(const std::string& text) {
  std::istringstream in(text);
  // The name is used only in error messages. The text itself comes from the stream, and no file of
  // that name is needed.
  ReplayReader reader(in, "r.txt");
  try {
    while (reader.Next()) {
    }
  } catch (const BadInputError& e) {
    return e.what();
  }
  return "";
}

TEST(ReplayReaderTest, ReadsEveryGestureWithItsFrame) {
  // Mixes a comment, an empty line, a carriage return, leading blanks, a tab and a last line
  // without a newline. Writing each result back with the record writer shows that all of these
  // come out in the one plain form.
  std::istringstream in("# header\n\n3 tap\r\n3 swipe -12.5 40\n  9\tbutton PauseButton\n10 back");
  ReplayReader reader(in, "r.txt");
  std::vector<std::string> lines;
  while (auto r = reader.Next()) lines.push_back(RecordWriter::Line(r->frame, r->gesture));
  EXPECT_EQ(lines, (std::vector<std::string>{"3 tap\n", "3 swipe -12.5 40\n", "9 button PauseButton\n", "10 back\n"}));
}

TEST(ReplayReaderTest, BadLinesNameTheirLineAndWhatIsWrong) {
  const std::string longName(40, 'B');
  std::string many;
  for (int i = 0; i < 17; ++i) many += "4 tap\n";
  // One row holds a zero byte, so its string is built with a length of 11; without it the text
  // would end after "tap". The error shows that byte as a question mark.
  struct Case {
    std::string text, error;
  } cases[] = {
      {"1 tap\n-5 tap\n", "r.txt:2: frame number -5 is negative"},
      {"10.5 tap\n", "r.txt:1: expected a whole frame number, got \"10.5\""},
      {"x tap\n", "r.txt:1: expected a whole frame number, got \"x\""},
      {"99999999999999999999999 tap\n", "r.txt:1: frame number above 1000000000"},
      {"20 tap\n10 tap\n", "r.txt:2: frame 10 comes after frame 20"},
      {"3\n", "r.txt:1: expected a gesture after the frame number"},
      {"3 tapp\n", "r.txt:1: unknown gesture \"tapp\" (expected tap, swipe, back or button)"},
      {"3 tap now\n", "r.txt:1: unexpected \"now\" after the gesture"},
      {"3 swipe 1\n", "r.txt:1: a swipe needs x and y"},
      {"3 swipe nan 1\n", "r.txt:1: swipe x is not a number: \"nan\""},
      {"3 swipe 1 1e400\n", "r.txt:1: swipe y is not a number: \"1e400\""},
      {"3 swipe 1 1e9\n", "r.txt:1: swipe y outside -100000..100000"},
      {"3 button\n", "r.txt:1: a button needs a name"},
      {"3 button " + longName + "\n", "r.txt:1: a button name has at most 31 characters, got 40"},
      {std::string("3 tap\0junk\n", 11), "r.txt:1: unknown gesture \"tap?junk\" (expected tap, swipe, back or button)"},
      {"3 tap " + std::string(300, 'x') + "\n", "r.txt:1: line longer than 200 characters"},
      {many, "r.txt:17: more than 16 gestures on frame 4"},
  };
  // The failure message shows only the first 40 characters, because one row is longer than 300.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text.substr(0, 40);
}

TEST(ReplayReaderTest, AReplayIsReadInBoundedMemoryAndCappedInSize) {
  ScopedTempDir dir;
  // A file over the cap is refused before a line is read.
  {
    std::string big;
    big.reserve(ReplayReader::MAX_FILE_BYTES + 64);
    // Each line is a valid tap with a rising frame number, so the size is the only reason to
    // refuse the file. The loop stops at the first line that passes the cap.
    for (int64_t frame = 0; big.size() <= ReplayReader::MAX_FILE_BYTES; ++frame)
      big += std::to_string(frame) + " tap\n";
    ScopedTempDir::WriteBytes(dir / "big.txt", big);
  }
  try {
    ReplayReader::Validate((dir / "big.txt").string());
    // Reached only when nothing was thrown. Without it, a reader that accepted the file would let
    // the test pass.
    ADD_FAILURE() << "a replay over the cap was read";
  } catch (const BadInputError& e) {
    EXPECT_NE(std::string(e.what()).find("larger than 16 MiB"), std::string::npos) << e.what();
  }
  // Within the cap, the buttons pressed are listed once each, with their first line.
  ScopedTempDir::WriteBytes(dir / "ok.txt", "1 button A\n2 tap\n3 button B\n4 button A\n");
  auto buttons = ReplayReader::Validate((dir / "ok.txt").string());
  EXPECT_EQ(buttons, (std::vector<std::pair<std::string, int>>{{"A", 1}, {"B", 3}}));
}

}  // namespace
