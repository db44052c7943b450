/*
 * Turns stored star flags into visible stars, and drives a plain interface element through the
 * same calls. Load must run before Show, since Show relies on the count it leaves.
 */
#include "levelmap/map_icon_property.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/ui/ui_element.h"

namespace BraceUI {

void MapIconStars::Load(const std::string& name) {
  MapIconProperty::Load(name);
  starsCount = 0;
  const LevelMapPackage& package = engine().levelMap();
  // Flags are counted, not matched to positions: star_1 and star_3 without star_2 give 2, so
  // stars[0] and stars[1] show.
  for (size_t i = 1; i <= stars.size(); ++i)
    if (package.GetProperty(name, STAR_PREFIX + std::to_string(i)).value_or(false)) ++starsCount;
}

void MapIconStars::Show() {
  for (int i = 0; i < starsCount && i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->Show();
}

void MapIconStars::Hide() {
  for (UiElement* star : stars)
    if (star) star->Hide(true);
}

void MapIconCanvasProperty::Show() {
  if (auto* element = GetComponent<UiElement>()) element->Show();
}

void MapIconCanvasProperty::Hide() {
  if (auto* element = GetComponent<UiElement>()) element->Hide(true);
}

}  // namespace BraceUI
