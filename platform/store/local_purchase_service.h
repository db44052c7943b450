// The in-app purchase service as a local stand-in: no network and no payment. A purchase the player
// confirms leaves a receipt in the save database before anything is credited, and each receipt is
// delivered to the store exactly once, also when the game died between the payment and the credit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/storage/save_participant.h"
#include "platform/store/purchase_service.h"

class StorePackage;

class LocalPurchaseService final : public PurchaseService, public SaveParticipant {
 public:
  struct Receipt {
    std::string id;
    std::string productId;
    bool credited = false;
  };
  // Asks the player to confirm paying for the product and calls `answer` with the choice, now or later.
  using Confirmation = std::function<void(const StoreProduct& product, std::function<void(bool)> answer)>;

  explicit LocalPurchaseService(StorePackage& store) : store(store) {}
  ~LocalPurchaseService() override;

  // The confirmation dialog; without one every purchase is declined.
  Confirmation confirm;

  void Purchase(const StoreProduct& product) override;
  // Delivers every receipt paid but not yet credited. Called by whatever credits the products, once it
  // listens, so a receipt left over from a crash is credited exactly once.
  void DeliverPending();
  const std::vector<Receipt>& Receipts() const { return receipts; }

  bool CreateSchema(SaveDatabase& database) override;
  void Load(SaveDatabase& database) override;
  bool IsDirty() const override { return dirty; }
  bool WriteDirty(SaveDatabase& database) override;
  void OnCommitted() override { dirty = false; }

 private:
  void Pay(const std::string& productId);
  void Deliver(std::size_t index);
  bool Commit();

  StorePackage& store;
  std::vector<Receipt> receipts;
  int lastNumber = 0;
  bool dirty = false;
  bool delivering = false;
};
