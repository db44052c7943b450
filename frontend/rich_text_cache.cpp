/*
 * Keeps one layout per label, found by the label's address. Get stamps the entry with the current
 * frame and, if text, size or boldness differ, has Build parse the runs and gather them into
 * measured lines. EndFrame drops entries without this frame's stamp, so a reference from Get
 * should not be held past it.
 */
#include "frontend/rich_text_cache.h"

#include <algorithm>

#include "frontend/font.h"
#include "platform/ui/ui_text.h"

namespace frontend {

const RichTextLayout& RichTextCache::Get(const UiText& text) {
  // A new label gets an empty layout here, whose height of 0 fails the test below and so forces a
  // build.
  RichTextLayout& layout = layouts[&text];
  layout.drawn = frame;
  if (layout.source == text.text() && layout.fontSize == text.fontSize && layout.bold == text.bold && layout.height > 0)
    return layout;
  layout.source.assign(text.text());
  layout.fontSize = text.fontSize;
  layout.bold = text.bold;
  Build(layout);
  return layout;
}

void RichTextCache::Build(RichTextLayout& layout) const {
  layout.runs = RichText::Parse(layout.source, layout.fontSize);
  layout.lines.clear();
  for (size_t i = 0; i < layout.runs.size(); ++i) {
    const RichTextRun& run = layout.runs[i];
    if (layout.lines.empty() || run.lineBreak) layout.lines.push_back({i, i, 0, layout.fontSize * Font::LINE_SPACING});
    RichTextLine& l = layout.lines.back();
    l.last = i + 1;
    float size = layout.fontSize * run.sizeScale;
    l.width += font.Measure(run.text, size, run.bold || layout.bold);
    l.height = std::max(l.height, size * Font::LINE_SPACING);
  }
  layout.height = 0;
  for (const RichTextLine& l : layout.lines) layout.height += l.height;
  // An empty parse still counts as built.
  if (layout.height <= 0) layout.height = 1e-6f;
}

void RichTextCache::EndFrame() {
  // Has to come before the increment, or every entry would look stale.
  std::erase_if(layouts, [this](const auto& entry) { return entry.second.drawn != frame; });
  ++frame;
}

}  // namespace frontend
