/*
 * Sets the object's raycaster to the opposite of shouldDisable, then finishes even if there is
 * none.
 */
#include "ui/toggle_graphic_raycaster.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_graphic_raycaster.h"

void ToggleGraphicRaycaster::OnEnter() {
  if (auto* caster = uiObject ? uiObject->GetComponent<UiGraphicRaycaster>() : nullptr)
    caster->SetEnabled(!shouldDisable);
  Finish();
}
