/*
 * Adds one button to a panel, pins it to a screen corner and makes a click show the about dialog.
 */
#include "scenes/about_button.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_screen_anchor.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_parts.h"
#include "ui/notification_show_hide.h"

namespace about_button {

void Add(GameObject& panel) {
  UiButton& button = ui_parts::Button(panel, NAME, {0, 0}, {240, 110}, "About", menu_parts::GREY, 44);
  auto* anchor = button.gameObject().AddComponent<UiScreenAnchor>();
  anchor->anchor = {1, -1};
  anchor->offset = {-170, 100};
  // Repeats the height given to the button above; change both together.
  anchor->baseHeight = 110;
  anchor->minHeightMm = UiScreenAnchor::TOUCH_TARGET_MM;
  auto* show = button.gameObject().AddComponent<ShowNotification>();
  button.onClick.Add([show] { show->Show(menu_parts::ABOUT); }, show);
}

}  // namespace about_button
