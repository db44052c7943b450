#include "scenes/reward_banner.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

void RewardBanner::Show(const std::string& iconName, const std::string& text) {
  if (icon) icon->icon = iconName;
  if (message) message->SetText(text);
  left = SHOWN_SECONDS;
  if (element) element->Show();
}

void RewardBanner::Update() {
  if (left <= 0) return;
  left -= engine().time().deltaTime();
  if (left <= 0 && element) element->Hide();
}
