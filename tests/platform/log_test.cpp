/*
 * Checks the logger from two sides: LogCapture collects formatted lines in memory, while
 * FdRedirect swaps a process descriptor for a file so that the bytes really written can be read
 * back. The level and the quiet flag outlive a test body, so the fixture puts both back after each
 * test.
 */
#include "platform/core/log.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/platform/scoped_temp_dir.h"

namespace {

// Sends one file descriptor (1 or 2) to a file while alive, so a test can read what reached it.
class FdRedirect {
 public:
  FdRedirect(int fd_, std::filesystem::path file_) : fd(fd_), file(std::move(file_)) {
    std::fflush(nullptr);
    // The duplicate keeps the original destination open; the dup2 below would otherwise drop it
    // with no way back.
    saved = dup(fd);
    FILE* target = std::fopen(file.c_str(), "w");
    dup2(fileno(target), fd);
    // By now fd refers to the open file on its own, so closing the stream leaves the redirect in
    // place.
    std::fclose(target);
  }
  ~FdRedirect() { Restore(); }
  std::string Text() {
    Restore();
    return ScopedTempDir::ReadBytes(file);
  }

 private:
  void Restore() {
    // Text() restores early and the destructor calls this again, so saved at -1 marks the work as
    // done.
    if (saved < 0) return;
    // Text still buffered by stdio has to leave while fd points at the file, or it would surface
    // on the original stream.
    std::fflush(nullptr);
    dup2(saved, fd);
    close(saved);
    saved = -1;
  }
  int fd;
  std::filesystem::path file;
  int saved = -1;
};

class LogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Log::SetLevel(Log::Level::Info);
    Log::SetQuiet(false);
  }
};

TEST_F(LogTest, CaptureRecordsFormattedLinesWithTheirLevels) {
  LogCapture capture;
  Log::Info("Index: {}", 3);
  Log::Warn("World variable not found: {}", "Nope");
  Log::Error("failed {} of {}", 1, 2);

  ASSERT_EQ(capture.Lines(), (std::vector<std::string>{"Index: 3", "World variable not found: Nope", "failed 1 of 2"}));
  EXPECT_TRUE(capture.Contains("not found: Nope"));
  EXPECT_FALSE(capture.Contains("Index: 4"));
  // Counts lines, not occurrences: "f" appears once in the second line and twice in the third,
  // which gives 2 and not 3.
  EXPECT_EQ(capture.Count("f"), 2u);
  EXPECT_EQ(capture.Count(Log::Level::Info), 1u);
  EXPECT_EQ(capture.Count(Log::Level::Warn), 1u);
  EXPECT_EQ(capture.Count(Log::Level::Error), 1u);
}

TEST_F(LogTest, CapturesNestAndStopRecordingWhenGone) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("both");
    EXPECT_EQ(inner.Count("both"), 1u);
  }
  Log::Info("outer only");
  EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"both", "outer only"}));
}

TEST_F(LogTest, LevelDropsLinesBelowIt) {
  LogCapture capture;
  Log::SetLevel(Log::Level::Warn);
  EXPECT_FALSE(Log::ShouldLog(Log::Level::Info));
  Log::Info("dropped");
  Log::Warn("kept");
  Log::SetLevel(Log::Level::Off);
  Log::Error("dropped too");
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"kept"});
}

TEST_F(LogTest, WritesToStderrNeverStdoutAndQuietSilencesStderrOnly) {
  // Declared first so that it is destroyed last, after both redirects.
  ScopedTempDir dir;
  FdRedirect out(1, dir / "stdout.txt");
  FdRedirect err(2, dir / "stderr.txt");
  LogCapture capture;
  Log::Warn("loud line");
  spdlog::info("direct spdlog line");  // the default logger is ours too
  Log::SetQuiet(true);
  Log::Error("quiet line");
  std::string errText = err.Text();
  std::string outText = out.Text();

  EXPECT_EQ(outText, "");
  EXPECT_NE(errText.find("loud line"), std::string::npos);
  EXPECT_NE(errText.find("direct spdlog line"), std::string::npos);
  EXPECT_EQ(errText.find("quiet line"), std::string::npos);
  EXPECT_TRUE(capture.Contains("quiet line"));
}

}  // namespace
