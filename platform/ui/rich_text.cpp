/*
 * Splits tagged label text into runs of one style each. Parse walks the text once, gathers
 * characters into the current run and closes it at a line break or an accepted tag. ApplyTag keeps
 * the nesting on a stack whose top is the style in force, and Plain joins the parsed runs again.
 */
#include "platform/ui/rich_text.h"

#include <charconv>

namespace {

struct Style {
  bool bold = false;
  bool hasColor = false;
  Color color{1, 1, 1, 1};
  float sizeScale = 1;
};

bool ParseHex(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return false;
  // Six digits get full alpha, so FF8000 becomes FF8000FF and both forms unpack alike.
  if (hex.size() == 6) value = (value << 8) | 0xFF;
  out = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
         (value & 0xFF) / 255.0f};
  return true;
}

bool ParseSize(std::string_view v, float base, float& scale) {
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
  // With a base of 44, "22" and "50%" both give 0.5. A base of zero, as Plain passes, gives 1 for
  // a plain number.
  scale = percent ? n / 100.0f : (base > 0 ? n / base : 1);
  return true;
}

// Applies one tag to the style stack; false when it is not a tag we know (it
// then stays as text).
bool ApplyTag(std::string_view tag, float base, std::vector<Style>& stack) {
  Style top = stack.back();
  if (tag == "b") {
    top.bold = true;
  } else if (tag.starts_with("color=#")) {
    if (!ParseHex(tag.substr(7), top.color)) return false;
    top.hasColor = true;
  } else if (tag.starts_with("size=")) {
    if (!ParseSize(tag.substr(5), base, top.sizeScale)) return false;
  } else if (tag == "/b" || tag == "/color" || tag == "/size") {
    // The default style at the bottom is never popped, so stack.back() stays valid; a surplus
    // closing tag is still accepted and vanishes from the text.
    if (stack.size() > 1) stack.pop_back();
    return true;
  } else {
    return false;
  }
  stack.push_back(top);
  return true;
}

}  // namespace

bool RichText::IsRich(std::string_view text) {
  // A plain scan: find_first_of looks each character up in the set with a library call.
  for (char c : text)
    if (c == '<' || c == '\n') return true;
  return false;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text, float baseSize) {
  std::vector<RichTextRun> runs;
  std::vector<Style> stack{Style{}};
  RichTextRun current;
  auto restyle = [&] {
    const Style& s = stack.back();
    current.bold = s.bold;
    current.hasColor = s.hasColor;
    current.color = s.color;
    current.sizeScale = s.sizeScale;
  };
  for (size_t i = 0; i < text.size();) {
    bool newline = text[i] == '\n';
    if (newline || text.substr(i).starts_with("<br>")) {
      // An empty line still needs its run, or two breaks in a row would count
      // as one.
      if (!current.text.empty() || current.lineBreak) runs.push_back(current);
      // Only the text is cleared: the style fields carry over, so a bold span goes on past the
      // break.
      current.text.clear();
      current.lineBreak = true;
      i += newline ? 1 : 4;
      continue;
    }
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      std::vector<Style> trial = stack;
      // Only an accepted tag replaces the stack. Otherwise just the '<' is kept as text and the
      // scan goes on with the character after it.
      if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), baseSize, trial)) {
        // With no text gathered yet, a pending line break stays set, so the first run in the new
        // style starts the line.
        if (!current.text.empty()) {
          runs.push_back(current);
          current.text.clear();
          current.lineBreak = false;
        }
        stack = std::move(trial);
        restyle();
        i = close + 1;
        continue;
      }
    }
    current.text.push_back(text[i]);
    ++i;
  }
  // A text ending in a break still yields a last, empty run for its empty line.
  if (!current.text.empty() || current.lineBreak) runs.push_back(current);
  return runs;
}

std::string RichText::Plain(std::string_view text) {
  std::string out;
  for (const RichTextRun& r : Parse(text, 0)) {
    if (r.lineBreak) out.push_back('\n');
    out += r.text;
  }
  return out;
}
