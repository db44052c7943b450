// Reads a recorded input file a line at a time, so a replay of any length costs the same memory.
// One gesture a line: "<frame> tap", "<frame> swipe <x> <y>", "<frame> back" or "<frame> button <name>",
// frames never going back; blank lines and lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/gestures.h"

struct RecordedGesture {
  int64_t frame = 0;
  Gesture gesture;
};

class ReplayReader {
 public:
  // Hours of play, recorded gesture by gesture, stay well below these.
  static constexpr std::uintmax_t MAX_FILE_BYTES = 16u * 1024 * 1024;
  static constexpr std::size_t MAX_LINE = 200;
  static constexpr int64_t MAX_FRAME = 1'000'000'000;
  static constexpr float MAX_SWIPE = 100000.0f;
  static constexpr int MAX_GESTURES_PER_FRAME = 16;

  // Opens `file`; throws BadInputError when it is missing, no regular file or too large.
  explicit ReplayReader(std::string file);
  // Reads `in`, naming it `name` in errors; `in` must outlive the reader.
  ReplayReader(std::istream& in, std::string name);

  // The next gesture, or nullopt at the end. A bad line throws BadInputError "<file>:<line>: <what>".
  std::optional<RecordedGesture> Next();
  int LineNumber() const { return lineNumber; }

  // Checks every line of `file`; returns the distinct button names it presses with the line of each
  // first press, for the caller to match against the buttons that exist.
  static std::vector<std::pair<std::string, int>> Validate(const std::string& file);

  // One line on its own: nullopt for a blank or comment line; a bad line throws std::invalid_argument
  // with what is wrong.
  static std::optional<RecordedGesture> ParseLine(std::string_view line);

 private:
  [[noreturn]] void Fail(const std::string& what) const;

  std::string file;
  std::ifstream own;
  std::istream* in = &own;
  int lineNumber = 0;
  int64_t lastFrame = 0;
  int onLastFrame = 0;
};
