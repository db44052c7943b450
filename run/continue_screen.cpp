/*
 * Reads the gem count once in Awake and works on that copy: Start shows the price, OnContinue
 * checks and pays it.
 */
#include "run/continue_screen.h"

#include "platform/engine/engine.h"
#include "platform/storage/store_package.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_text.h"
#include "run/continue_manager.h"

void ContinueScreen::Awake() {
  const WorldVariable* gems = engine().worldVariables().Find(GEMS);
  currentGems = gems ? gems->Value() : 0;
}

void ContinueScreen::Start() {
  BraceUI::ContinueManager* manager = BraceUI::ContinueManager::Instance();
  if (gemCost && manager) gemCost->SetInt(manager->GemCost());
}

bool ContinueScreen::OnContinue() {
  BraceUI::ContinueManager* manager = BraceUI::ContinueManager::Instance();
  if (!open || !manager || currentGems < manager->GemCost()) return false;
  open = false;
  // The price must be taken before manager->Continue(), which counts the purchase and can raise
  // GemCost.
  currentGems -= manager->GemCost();
  if (WorldVariable* gems = engine().worldVariables().Find(GEMS)) gems->SetIfAllowed(currentGems);
  StorePackage& store = engine().store();
  // The new balance also goes to the store package and is saved at once.
  store.SetFunds(GEMS, currentGems);
  store.Save();
  manager->Continue();
  return true;
}
