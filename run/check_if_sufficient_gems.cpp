/*
 * Passes when the stored gems equal or exceed the ContinueManager's present price.
 */
#include "run/check_if_sufficient_gems.h"

#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "run/continue_manager.h"

bool CheckIfSufficientGems::Check() {
  const WorldVariable* gems = engine().worldVariables().Find("gems");
  BraceUI::ContinueManager* manager = BraceUI::ContinueManager::Instance();
  // With no price or no gem count to compare, the condition fails.
  if (!gems || !manager) return false;
  return gems->Value() >= manager->GemCost();
}
