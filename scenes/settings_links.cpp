/*
 * Builds a settings row that opens a web address when clicked, with the background, link, button
 * and label all on or under one node.
 */
#include "scenes/settings_links.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "scenes/ui_parts.h"
#include "ui/event_bridges.h"

namespace settings_links {

namespace {

constexpr float ROW_WIDTH = 760;
constexpr float ROW_HEIGHT = 110;

}  // namespace

void LinkRow(GameObject& rows, const std::string& name, const std::string& label, const std::string& url) {
  GameObject& row = ui_parts::Node(rows, name, {0, 0});
  ui_parts::Image(row, {ROW_WIDTH, ROW_HEIGHT}, {1, 1, 1, 0.08f});
  auto* link = row.AddComponent<HyperlinkDispatcher>();
  link->url = url;
  auto* button = row.AddComponent<UiButton>();
  // Same size as the background, so the whole visible row takes the click.
  button->size = {ROW_WIDTH, ROW_HEIGHT};
  button->onClick.Add(link, &HyperlinkDispatcher::OpenUrl);
  // Half the row's width is 380, so -340 leaves a margin of 40 before the left-aligned text.
  ui_parts::Text(ui_parts::Node(row, name + "Label", {-340, 0}), 44, TextAlign::Left, {0.6f, 0.8f, 1, 1})
      .SetText(label);
}

}  // namespace settings_links
