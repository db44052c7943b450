/*
 * Listens to the store's events while enabled and copies one currency's funds into a world
 * variable. A purchase copies at once; a data update, or Start when syncAtStart is set, copies
 * immediately if the world variables are ready and otherwise leaves a coroutine waiting for them.
 */
#include "worldvars/world_variable_fund_link.h"

#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"

namespace BraceUI {

void WorldVariableFundLink::OnEnable() {
  engine().store().dataUpdated.Add(this, &WorldVariableFundLink::OnDataUpdated);
  engine().store().purchaseSucceeded.Add(this, &WorldVariableFundLink::OnPurchaseSucceeded);
  listening = true;
}

void WorldVariableFundLink::Start() {
  if (syncAtStart) StartSync();
}

void WorldVariableFundLink::OnDisable() { StopListening(); }

void WorldVariableFundLink::OnDestroy() { StopListening(); }

void WorldVariableFundLink::StopListening() {
  // Both OnDisable and OnDestroy come here; the flag makes the second call do nothing.
  if (!listening) return;
  listening = false;
  engine().store().dataUpdated.Remove(this, &WorldVariableFundLink::OnDataUpdated);
  engine().store().purchaseSucceeded.Remove(this, &WorldVariableFundLink::OnPurchaseSucceeded);
}

// Does not wait for initialisation: if the variable cannot be found yet, nothing is written.
void WorldVariableFundLink::OnPurchaseSucceeded(const std::string& /*productId*/) { UpdateWorldVariable(); }

void WorldVariableFundLink::OnDataUpdated() { StartSync(); }

void WorldVariableFundLink::StartSync() {
  if (!engine().worldVariables().IsInitialising()) {
    UpdateWorldVariable();
    return;
  }
  // One waiting sync is enough: it reads the funds when it ends.
  if (syncing != 0 && engine().coroutines().IsRunning(syncing)) return;
  // The id is not cleared when the coroutine ends, so IsRunning above is what tells a finished
  // sync from a waiting one.
  syncing = StartCoroutine(Sync());
}

Coroutine WorldVariableFundLink::Sync() {
  while (engine().worldVariables().IsInitialising()) co_await NextFrame();
  UpdateWorldVariable();
}

void WorldVariableFundLink::UpdateWorldVariable() {
  WorldVariable* variable = engine().worldVariables().Find(worldVariable);
  if (!variable) return;
  variable->SetDirect(engine().store().GetFunds(currency));
}

}  // namespace BraceUI
