// The text renderer's rich-text tags: <b>…</b>, <color=#RRGGBB[AA]>…</color>,
// <size=N>…</size> (N in points or N% of the label's size) and <br> or a
// newline for a line break. Unknown tags stay as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

struct RichTextRun {
  std::string text;
  bool bold = false;
  bool hasColor = false;
  Color color{1, 1, 1, 1};
  // Multiplies the label's font size.
  float sizeScale = 1;
  // This run starts a new line.
  bool lineBreak = false;
};

class RichText {
 public:
  // True when the text holds a tag or a line break, so plain labels skip the
  // parse.
  static bool IsRich(std::string_view text);
  static std::vector<RichTextRun> Parse(std::string_view text, float baseSize);
  // The text without its tags (line breaks as '\n').
  static std::string Plain(std::string_view text);
};
