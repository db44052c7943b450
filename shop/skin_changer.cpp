/*
 * Matches the rider's look to the first costume selected in the store. An empty selection gives
 * index 0.
 */
#include "shop/skin_changer.h"

#include "common/shape_renderer.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"

void SkinChanger::ChangeSkin() {
  std::vector<std::string> selected = engine().store().SelectedIn(AVATAR_GROUP);
  skinName = selected.empty() ? std::string() : selected.front();
  litTrail = TrailIndexOf(skinName);
  if (figure) figure->variant = litTrail;
}

int SkinChanger::TrailIndexOf(const std::string& name) {
  static constexpr const char* NUMBERS[] = {"01", "02", "03", "04", "05"};
  // Tries the numbers in ascending order, so "05_02" gives 2, not 5.
  for (int k = 0; k < 5; ++k)
    if (name.find(NUMBERS[k]) != std::string::npos) return k + 1;
  return 0;
}
