// Rich labels are parsed once while they stay the same, again when they change, and forgotten once
// they are no longer drawn.
#include "frontend/rich_text_cache.h"

#include <gtest/gtest.h>

#include "frontend/font.h"
#include "platform/ui/ui_text.h"

namespace {

TEST(RichTextCacheTest, ALabelIsParsedAgainOnlyWhenItChangesAndForgottenWhenNotDrawn) {
  frontend::Font font;
  frontend::RichTextCache cache(font);
  UiText label;
  label.fontSize = 40;
  label.SetText("<b>Tap</b> to jump.<br>Swipe");
  const frontend::RichTextLayout& first = cache.Get(label);
  ASSERT_EQ(first.lines.size(), 2u);
  const RichTextRun* runs = first.runs.data();
  cache.EndFrame();

  // Unchanged: the same runs, not parsed again.
  EXPECT_EQ(cache.Get(label).runs.data(), runs);
  cache.EndFrame();

  label.SetText("<b>Tap</b>");
  EXPECT_EQ(cache.Get(label).lines.size(), 1u);
  label.fontSize = 60;
  EXPECT_EQ(cache.Get(label).fontSize, 60);
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 1u);

  // A frame that does not draw it forgets it.
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
