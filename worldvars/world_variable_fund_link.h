// Copies one of the store's funds into a world variable whenever the store's data changes, so the
// interface's fund displays follow purchases made through the store.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace BraceUI {

class WorldVariableFundLink : public Component {
 public:
  // A currency of the store package (names ignore case).
  std::string currency;
  std::string worldVariable;
  bool syncAtStart = false;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // For the store's purchase-succeeded event (the product id does not matter): updates at once.
  void OnPurchaseSucceeded(const std::string& productId);
  // The store's data-updated event: syncs once the world variables are ready.
  void OnDataUpdated();
  // Sets the variable directly to the store's funds of the currency.
  void UpdateWorldVariable();

 private:
  void StartSync();
  Coroutine Sync();
  void StopListening();

  bool listening = false;
  CoroutineId syncing = 0;
};

}  // namespace BraceUI
