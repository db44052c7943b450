// Values on the command line that are wrong stop the game with status 2, the reason and the usage.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/game_run.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

// Runs the game with one bad flag at a time and checks that it refuses before any run: status 2,
// stderr opening with the reason, the usage after it and nothing on stdout. A second test passes
// values at the edge of what is allowed and expects a normal run.
constexpr int USAGE_STATUS = 2;

// `args` must hold a flag and its value, as the trace reads both. `message` may stop early, since
// only the start of stderr is compared.
struct BadFlag {
  std::vector<std::string> args;
  std::string message;  // part of the first line
};

TEST(CommandLineTest, BadValuesExitWithTheReasonAndTheUsage) {
  // As a double this is about 1e300, still finite, so --seconds refuses it by its upper bound,
  // unlike 1e400, which overflows. It also shows that a long value is cut in the message.
  const std::string huge(300, '9');
  const BadFlag cases[] = {
      {{"--seconds", "nan"}, "--seconds: must be a number above 0 and at most 604800, got \"nan\""},
      {{"--seconds", "inf"}, "--seconds: must be a number above 0 and at most 604800, got \"inf\""},
      {{"--seconds", "1e400"}, "--seconds: must be a number above 0 and at most 604800, got \"1e400\""},
      {{"--seconds", "0"}, "--seconds: must be a number above 0 and at most 604800, got \"0\""},
      {{"--seconds", huge},
       "--seconds: must be a number above 0 and at most 604800, got \"999999999999999999999999...\""},
      {{"--skill", "nan"}, "--skill: must be a number from 0 to 1, got \"nan\""},
      {{"--skill", "1.5"}, "--skill: must be a number from 0 to 1, got \"1.5\""},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
      {{"--seed", "18446744073709551616"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
      {{"--seed", huge}, "--seed: must be a whole number from 0 to 18446744073709551615, got \"9999"},
      {{"--seed", "12abc"}, "--seed: expected a whole number"},
      {{"--seconds", "5s"}, "--seconds: expected a number above 0"},
      {{"--continues", "-3"}, "--continues: expected a whole number from 0 to 1000"},
      {{"--data-dir", ""}, "--data-dir: must not be empty"},
      {{"--record", ""}, "--record: must not be empty"},
  };
  ScopedTempDir dir;
  for (const BadFlag& c : cases) {
    std::vector<std::string> args{"--headless", "--json", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    GameRun r = GameRun::Start(dir.Path(), args);
    SCOPED_TRACE(c.args[0] + " " + c.args[1].substr(0, 30));
    EXPECT_EQ(r.status, USAGE_STATUS) << r.err;
    // Position 0 means nothing is logged ahead of the reason.
    EXPECT_EQ(r.err.find(c.message), 0u) << r.err.substr(0, 400);
    EXPECT_NE(r.err.find("Usage:"), std::string::npos) << "the usage follows";
    // With no line break at all, find returns npos, which fails this too.
    EXPECT_LT(r.err.find('\n'), 200u) << "the reason fits a line";
    EXPECT_TRUE(r.out.empty()) << "no run happened: " << r.out.substr(0, 200);
  }
}

TEST(CommandLineTest, GoodValuesAtTheirLimitsRun) {
  ScopedTempDir dir;
  GameRun r = GameRun::Start(dir.Path(), {"--headless", "--json", "--data-dir", (dir / "data").string(), "--seconds",
                                          "0.5", "--skill", "1", "--seed", "18446744073709551615", "--continues", "0"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Matched as text: 2^64 - 1 does not fit a double exactly, so a seed that passed through one
  // would come out with other digits.
  EXPECT_NE(r.out.find("\"seed\":18446744073709551615"), std::string::npos) << r.out.substr(0, 300);
}

}  // namespace
