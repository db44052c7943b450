#include "scenes/reward_banner.h"

#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui/element_show_hide.h"

void RewardBanner::Show(const std::string& iconName, const std::string& text) {
  if (icon) icon->icon = iconName;
  if (message) message->SetText(text);
  // The container hides after HIDE_AFTER quiet seconds; starting it behind that keeps the banner up longer.
  if (hider) hider->ResetTimer(HideContainer::HIDE_AFTER - SHOWN_SECONDS);
  if (element) element->Show();
}

bool RewardBanner::shown() const { return hider && !hider->quiet(); }
