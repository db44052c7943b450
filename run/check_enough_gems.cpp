/*
 * Compares the stored gems with the ContinueManager's price for the next continue, a tie counting
 * as enough.
 */
#include "run/check_enough_gems.h"

#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "run/continue_manager.h"

bool CheckEnoughGems::Check() {
  const WorldVariable* gems = engine().worldVariables().Find("Gems");
  BraceUI::ContinueManager* manager = BraceUI::ContinueManager::Instance();
  // A missing variable or manager fails the check in both modes, passIfEnough off included.
  if (!gems || !manager) return false;
  bool enough = gems->Value() >= manager->GemCost();
  return passIfEnough ? enough : !enough;
}

std::string CheckEnoughGems::Description() const {
  return passIfEnough ? "Enough Gems to Continue" : "Not Enough Gems to Continue";
}
