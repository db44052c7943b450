// The platform's in-app purchase service behind the store: it sells the real-money products and
// reports each outcome back through the store's purchase events.
#pragma once

struct StoreProduct;

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Starts selling `product`; the answer may come later, on the main thread.
  virtual void Purchase(const StoreProduct& product) = 0;
};
