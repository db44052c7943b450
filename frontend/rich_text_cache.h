// The parsed runs and measured lines of every rich label drawn, kept while the label's text, size and
// boldness stay the same: a menu that stands still parses and allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/rich_text.h"

class UiText;

namespace frontend {

class Font;

struct RichTextLine {
  size_t first = 0, last = 0;  // runs [first, last)
  float width = 0, height = 0;
};

struct RichTextLayout {
  std::string source;
  float fontSize = 0;
  bool bold = false;
  std::vector<RichTextRun> runs;
  std::vector<RichTextLine> lines;
  float height = 0;  // all lines
  uint64_t drawn = 0;
};

class RichTextCache {
 public:
  explicit RichTextCache(const Font& font) : font(font) {}

  // The label's layout, parsed again only when it changed.
  const RichTextLayout& Get(const UiText& text);
  // Forgets the labels that were not drawn since the last call.
  void EndFrame();
  size_t size() const { return layouts.size(); }

 private:
  void Build(RichTextLayout& layout) const;

  const Font& font;
  std::unordered_map<const UiText*, RichTextLayout> layouts;
  uint64_t frame = 1;
};

}  // namespace frontend
