/*
 * Resets the continue manager, if there is one, then copies the coins variable into the store and
 * saves.
 */
#include "run/reset_action.h"

#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "run/continue_manager.h"

void ResetAction::OnExecute() {
  if (BraceUI::ContinueManager* continues = BraceUI::ContinueManager::Instance()) continues->Reset();
  // Without the variable the stored funds are left alone, not set to zero.
  if (WorldVariable* coins = engine().worldVariables().Find(COINS)) {
    StorePackage& store = engine().store();
    store.SetFunds(COINS, coins->Value());
    store.Save();
  }
  CollectGarbage();
  EndAction(true);
}
