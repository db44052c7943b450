/*
 * Parses level argument strings and checks both the values read and the message of each refusal.
 * Neither test needs an engine, as the settings are plain values made from text.
 */
#include "levelmap/level_run_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelRunSettingsTest, ALevelsArgumentsGiveItsMixSpeedFinishAndStars) {
  LevelRunSettings s = LevelRunSettings::Parse("-segments Flat:3,Rock -difficulty 1.1 -distance 300 -stars 10,20,30");
  // A weight repeats the name in the draw list, so Flat:3 gives three entries. Rock has no weight
  // and counts once.
  EXPECT_EQ(s.SegmentDrawList(), (std::vector<std::string>{"Flat", "Flat", "Flat", "Rock"}));
  EXPECT_FLOAT_EQ(s.difficulty, 1.1f);
  EXPECT_EQ(s.distance, 300);
  // A threshold is met by reaching it: 9 gives no star, 10 gives one, and 1000 stays at three.
  struct {
    int score, stars;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 2}, {30, 3}, {1000, 3}};
  for (auto c : cases) EXPECT_EQ(s.StarsFor(c.score), c.stars) << c.score;
}

TEST(LevelRunSettingsTest, ArgumentsThatDoNotReadAreRefusedWithTheirPart) {
  // The leading space lets this tail be appended straight after a -segments value.
  const char* base = " -difficulty 1 -distance 300 -stars 10,20,30";
  struct {
    std::string arguments;
    const char* says;
  } cases[] = {
      {"-segments Flat:0" + std::string(base), "-segments weight"},
      {"-segments Flat:x" + std::string(base), "no whole number"},
      {"-segments ,Flat" + std::string(base), "empty template"},
      {"-segments Flat -difficulty 2 -distance 300 -stars 10,20,30", "outside 0.7..1.3"},
      {"-segments Flat -difficulty 1 -distance 0 -stars 10,20,30", "-distance"},
      {"-segments Flat -difficulty 1 -distance 300 -stars 30,20,10", "rise"},
      {"-segments Flat -difficulty 1 -distance 300 -stars 10,20", "three"},
      {"-segments Flat -difficulty 1 -distance 300", "missing -stars"},
      {"-segments Flat" + std::string(base) + " -show_title", "-show_title"},
      {"-segments Flat" + std::string(base) + " -speed 3", "unknown argument -speed"},
  };
  for (const auto& c : cases) {
    try {
      LevelRunSettings::Parse(c.arguments);
      // Reached when Parse accepts bad input. It records the failure without leaving the loop, so
      // the later cases still run.
      ADD_FAILURE() << c.arguments;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
