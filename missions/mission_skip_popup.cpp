/*
 * Prices a mission skip and takes the gems for it. The cost is worked out once and kept, so
 * DeductGems charges the amount shown in the question.
 */
#include "missions/mission_skip_popup.h"

#include <string>

#include "common/pelka_constants.h"
#include "missions/mission_display_controller.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/store_package.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_text.h"

void MissionSkipPopup::Start() { Price(); }

void MissionSkipPopup::Price() {
  priced = true;
  cost = MissionDisplayController::SkipCost(engine().preferences().GetInt(PelkaConstants::PREFS_LEVEL));
  if (skipText) skipText->SetText(QUESTION + std::to_string(cost));
}

bool MissionSkipPopup::DeductGems() {
  // Confirmed in the frame it opened, before its Start.
  if (!priced) Price();
  Log::Info("Deducting gems");
  WorldVariable* gems = engine().worldVariables().Find(MissionDisplayController::GEMS);
  int g = gems ? gems->Value() : 0;
  // A missing variable counts as 0 gems in the log, and the refusal changes nothing.
  if (!gems || g < cost) {
    Log::Warn("Not enough gems to skip the mission: {} of {}", g, cost);
    return false;
  }
  gems->SetIfAllowed(g - cost);
  StorePackage& store = engine().store();
  // The store gets the balance, not the price: 12 gems at a cost of 10 leave funds of 2.
  store.SetFunds(MissionDisplayController::GEMS, g - cost);
  store.Save();
  return true;
}
