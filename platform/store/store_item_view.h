// One item view of the menu shop as the store's shop manager keeps it: which product it shows and
// whether it shows it purchased, selected and unlocked. The window draws from these.
#pragma once

#include <string>

struct StoreProduct;

struct StoreItemView {
  std::string productId;
  std::string title;
  std::string description;
  bool shownPurchased = false;
  bool shownSelected = false;
  bool unlocked = true;

  void Init(const StoreProduct& product);
};
