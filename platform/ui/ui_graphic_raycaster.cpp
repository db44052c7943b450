/*
 * Climbs from the object itself to the root and stops at the first disabled ray-caster; objects
 * without one do not block.
 */
#include "platform/ui/ui_graphic_raycaster.h"

#include "platform/core/game_object.h"

bool UiGraphicRaycaster::Reaches(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    auto* caster = p->GetComponent<UiGraphicRaycaster>();
    if (caster && !caster->enabled()) return false;
  }
  return true;
}
