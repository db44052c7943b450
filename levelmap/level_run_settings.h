// What a playable level asks of its run, read from the level's argument string:
//   -segments Flat:3,RockSingle:1 -difficulty 1.1 -distance 600 -stars 800,1600,2600
// The segment mix draws templates by weight, difficulty scales the rider's default speed, the level is
// finished when the run's distance reaches `distance`, and the total score against the three star
// thresholds gives its stars.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct LevelRunSettings {
  static constexpr float MIN_DIFFICULTY = 0.7f;
  static constexpr float MAX_DIFFICULTY = 1.3f;
  static constexpr int MAX_DISTANCE = 100000;
  static constexpr int MAX_SEGMENT_WEIGHT = 10;

  struct Segment {
    std::string name;
    int weight = 1;
  };
  std::vector<Segment> segments;
  float difficulty = 1;
  int distance = 0;
  std::vector<int> starThresholds;

  // The templates as a draw list: each name `weight` times.
  std::vector<std::string> SegmentDrawList() const;
  // Stars a total score earns by the thresholds (0..3).
  int StarsFor(int totalScore) const;

  // Throws std::invalid_argument naming the part that is wrong; every part is required.
  static LevelRunSettings Parse(const std::string& arguments);
};
