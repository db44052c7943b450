/*
 * Carries a real-money purchase from the player's confirmation through a stored receipt to the
 * credit in the store. Purchase asks, Pay records and commits the receipt, and Deliver credits it
 * and commits again. After a restart, Load brings the receipts back and DeliverPending finishes
 * those not yet credited, so it has to run after Load.
 */
#include "platform/store/local_purchase_service.h"

#include <charconv>

#include "platform/core/log.h"
#include "platform/storage/save_database.h"
#include "platform/store/store_package.h"

namespace {

constexpr std::string_view RECEIPT_PREFIX = "local-";

}  // namespace

LocalPurchaseService::~LocalPurchaseService() { FlushAndDetach(); }

void LocalPurchaseService::Purchase(const StoreProduct& product) {
  if (!confirm) {
    store.FailPurchase("Purchases with real money are not available");
    return;
  }
  // The answer may come after this call has returned, when the product reference may no longer
  // hold, so the id is copied and the reference is not captured.
  std::string id = product.id;
  confirm(product, [this, id](bool confirmed) {
    if (!confirmed) {
      store.FailPurchase("Purchase cancelled");
      return;
    }
    Pay(id);
  });
}

void LocalPurchaseService::Pay(const std::string& productId) {
  receipts.push_back({std::string(RECEIPT_PREFIX) + std::to_string(++lastNumber), productId, false});
  dirty = true;
  // The payment is on disk before anything is credited: a crash from here on leaves a pending receipt.
  if (!Commit()) {
    // The unrecorded receipt is taken out again; left in the list, DeliverPending would credit a
    // purchase that was reported as failed.
    receipts.pop_back();
    --lastNumber;
    dirty = false;
    store.FailPurchase("The purchase could not be recorded");
    return;
  }
  Deliver(receipts.size() - 1);
}

void LocalPurchaseService::Deliver(std::size_t index) {
  // Completing the purchase runs the store's listeners, and a new purchase started there can grow
  // `receipts` and move its elements. Hence the copy of the id, and an index instead of a
  // reference.
  std::string productId = receipts[index].productId;
  store.CompleteRealPurchase(productId);
  // The credit and the receipt's new state reach the disk in the same transaction.
  receipts[index].credited = true;
  dirty = true;
  Commit();
}

void LocalPurchaseService::DeliverPending() {
  // A receipt still reads as uncredited while its listeners run, so a nested call from one of them
  // would deliver it a second time.
  if (delivering) return;
  delivering = true;
  // The size is read anew each round because delivery can append receipts; those Pay has already
  // delivered are marked credited and skipped.
  for (std::size_t i = 0; i < receipts.size(); ++i) {
    if (receipts[i].credited) continue;
    Log::Info("LocalPurchaseService: delivering receipt {} of {}", receipts[i].id, receipts[i].productId);
    Deliver(i);
  }
  delivering = false;
}

bool LocalPurchaseService::Commit() {
  SaveDatabase* database = Database();
  if (!database || !database->IsOpen()) return true;  // playing from memory: nothing to lose to a crash
  return database->Flush();
}

bool LocalPurchaseService::CreateSchema(SaveDatabase& database) {
  return database.Execute(
      "CREATE TABLE IF NOT EXISTS iap_receipts (receipt TEXT PRIMARY KEY, product TEXT NOT NULL, credited INTEGER NOT "
      "NULL)");
}

void LocalPurchaseService::Load(SaveDatabase& database) {
  // Unsaved receipts exist only in memory, and the clear below would lose them.
  if (dirty) return;
  receipts.clear();
  SaveStatement& s = database.Prepare("SELECT receipt, product, credited FROM iap_receipts ORDER BY rowid");
  while (s.Step()) {
    std::string_view receipt = s.ColumnText(0);
    std::string_view product = s.ColumnText(1);
    int number = 0;
    bool numbered =
        receipt.starts_with(RECEIPT_PREFIX) &&
        std::from_chars(receipt.data() + RECEIPT_PREFIX.size(), receipt.data() + receipt.size(), number).ec ==
            std::errc();
    if (!numbered || product.empty()) {
      Log::Warn("LocalPurchaseService: skipped a stored receipt that could not be read");
      continue;
    }
    // Numbering resumes above the highest one read: after local-3 and local-7 the next is local-8.
    // A reused number would hit the existing row in WriteDirty's upsert.
    lastNumber = std::max(lastNumber, number);
    receipts.push_back({std::string(receipt), std::string(product), s.ColumnInt(2) != 0});
  }
}

// Writes the whole list each time. For a receipt already stored, only `credited` is updated, the
// one field that changes after Pay.
bool LocalPurchaseService::WriteDirty(SaveDatabase& database) {
  for (const Receipt& r : receipts) {
    SaveStatement& s = database.Prepare(
        "INSERT INTO iap_receipts (receipt, product, credited) VALUES (?, ?, ?) "
        "ON CONFLICT(receipt) DO UPDATE SET credited = excluded.credited");
    if (!s.BindAll(std::string_view(r.id), std::string_view(r.productId), r.credited ? 1 : 0).Run()) return false;
  }
  return true;
}
