/*
 * Turns a level's argument string into checked settings and derives the draw list and the stars
 * from them. Parse reads pairs of key and value separated by whitespace, so a value cannot contain
 * a space, and hands each value to the helper for its key. Whatever a check refuses leaves through
 * Bad as an exception, so a caller gets complete settings or none.
 */
#include "levelmap/level_run_settings.h"

#include <charconv>
#include <sstream>

namespace {

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

int ParseInt(const std::string& text, int min, int max, const std::string& what) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the test of `end` is what refuses
  // "12x". `ec` covers empty text and numbers too large for an int.
  if (ec != std::errc() || end != text.data() + text.size()) Bad(what + ": '" + text + "' is no whole number");
  if (value < min || value > max)
    Bad(what + ": " + text + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return value;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  // getline keeps empty parts between separators but adds none after a trailing one: "a,,b" gives
  // three parts, "a," gives one and empty text gives none.
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

std::vector<LevelRunSettings::Segment> ParseSegments(const std::string& text) {
  std::vector<LevelRunSettings::Segment> segments;
  for (const std::string& entry : Split(text, ',')) {
    std::size_t colon = entry.find(':');
    LevelRunSettings::Segment s;
    // Without a colon substr takes the whole entry and the weight stays 1; "Flat:3" gives the name
    // Flat and the weight 3.
    s.name = entry.substr(0, colon);
    if (s.name.empty()) Bad("-segments: an empty template name");
    if (colon != std::string::npos)
      s.weight = ParseInt(entry.substr(colon + 1), 1, LevelRunSettings::MAX_SEGMENT_WEIGHT, "-segments weight");
    segments.push_back(std::move(s));
  }
  if (segments.empty()) Bad("-segments: needs at least one template");
  return segments;
}

std::vector<int> ParseStars(const std::string& text) {
  std::vector<int> thresholds;
  for (const std::string& entry : Split(text, ',')) {
    int t = ParseInt(entry, 1, 1000000000, "-stars");
    // Equal neighbours are refused too: 800,800,2600 fails at its second entry.
    if (!thresholds.empty() && t <= thresholds.back()) Bad("-stars: thresholds must rise");
    thresholds.push_back(t);
  }
  if (thresholds.size() != 3) Bad("-stars: needs three thresholds");
  return thresholds;
}

float ParseDifficulty(const std::string& text) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) Bad("-difficulty: '" + text + "' is no number");
  // The range test is negated so that NaN, which from_chars can read and which fails both
  // comparisons, is refused as well.
  if (!(value >= LevelRunSettings::MIN_DIFFICULTY && value <= LevelRunSettings::MAX_DIFFICULTY))
    Bad("-difficulty: " + text + " is outside 0.7..1.3");
  return value;
}

}  // namespace

std::vector<std::string> LevelRunSettings::SegmentDrawList() const {
  std::vector<std::string> list;
  // Flat:3,RockSingle:1 becomes Flat, Flat, Flat, RockSingle, so an even draw from the list gives
  // Flat three times in four.
  for (const Segment& s : segments) list.insert(list.end(), static_cast<std::size_t>(s.weight), s.name);
  return list;
}

int LevelRunSettings::StarsFor(int totalScore) const {
  int stars = 0;
  // Reaching a threshold is enough: with 800,1600,2600 a score of 1600 gives two stars and 1599
  // gives one.
  for (int threshold : starThresholds)
    if (totalScore >= threshold) ++stars;
  return stars;
}

LevelRunSettings LevelRunSettings::Parse(const std::string& arguments) {
  LevelRunSettings s;
  std::istringstream in(arguments);
  std::string key;
  // One flag per key, in the order of `names` below, which the final check relies on. A key given
  // twice passes, and its later value replaces the earlier one.
  bool seen[4] = {};
  while (in >> key) {
    std::string value;
    if (!(in >> value)) Bad(key + ": needs a value");
    if (key == "-segments") {
      s.segments = ParseSegments(value);
      seen[0] = true;
    } else if (key == "-difficulty") {
      s.difficulty = ParseDifficulty(value);
      seen[1] = true;
    } else if (key == "-distance") {
      s.distance = ParseInt(value, 1, MAX_DISTANCE, "-distance");
      seen[2] = true;
    } else if (key == "-stars") {
      s.starThresholds = ParseStars(value);
      seen[3] = true;
    } else {
      Bad("unknown argument " + key);
    }
  }
  const char* names[] = {"-segments", "-difficulty", "-distance", "-stars"};
  for (int i = 0; i < 4; ++i)
    if (!seen[i]) Bad(std::string("missing ") + names[i]);
  return s;
}
