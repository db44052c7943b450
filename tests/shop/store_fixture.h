// A store with a small catalogue of its own: two costumes (one locked), a consumable pack, a chain
// of three upgrades, a coin pack and the conversion product at 10 coins a gem.
#pragma once

#include "platform/store/store_catalogue.h"
#include "platform/store/store_package.h"

// The title uses p.id because id has already been moved from. IsRealMoney() is asked once type and
// prices are set; the requirement is left for the caller to fill in.
inline StoreProduct MakeProduct(std::string id, int type, std::vector<VirtualPrice> prices,
                                std::string description = "") {
  StoreProduct p;
  p.id = std::move(id);
  p.type = type;
  p.title = p.id + " title";
  p.description = std::move(description);
  p.virtualPrices = std::move(prices);
  if (p.IsRealMoney()) p.realPrice = "0.99";
  return p;
}

inline StoreCatalogue SmallCatalogue() {
  StoreCatalogue c;
  StoreGroup avatar{"avatar", "Avatar", "skin_a", {}};
  avatar.products.push_back(MakeProduct("skin_a", 4, {{"Coins", 0}}));
  avatar.products.push_back(MakeProduct("skin_b", 4, {{"Coins", 250}}));
  StoreProduct locked = MakeProduct("skin_locked", 4, {{"Coins", 10}});
  // This requirement is what locks the product; its price alone would not.
  locked.requirement = {"level", 3, "Reach level 3", ""};
  avatar.products.push_back(locked);
  c.groups.push_back(avatar);
  StoreGroup items{"items", "Items", "", {}};
  items.products.push_back(MakeProduct("shield_3", 3, {{"Coins", 30}}));
  // The base product has no price and only points to the first step. The steps themselves go into
  // upgrades, not into a group.
  StoreProduct magnet = MakeProduct("upgrade_magnet", 4, {});
  magnet.requirement.nextId = "upgrade_magnet_1";
  items.products.push_back(magnet);
  // The digits in the description set the payout of 2500, so the text is part of the test data.
  items.products.push_back(MakeProduct("coins_pack", 0, {}, "2500 coins were added"));
  items.products.push_back(MakeProduct("gem_coin_conversion", 4, {{"Coins", 10}}));
  c.groups.push_back(items);
  for (int i = 1; i <= 3; ++i) {
    // Prices are 100, 200 and 300. The third step gets no nextId, which ends the chain.
    StoreProduct u = MakeProduct("upgrade_magnet_" + std::to_string(i), 4, {{"Coins", 100 * i}});
    if (i < 3) u.requirement.nextId = "upgrade_magnet_" + std::to_string(i + 1);
    c.upgrades.push_back(u);
  }
  return c;
}

// Counts the store's purchase events.
struct PurchaseLog {
  // succeeded takes product ids, failed takes reason texts. The handlers hold this and are not
  // removed, so the log must not move, and the store must raise no purchase event once it is gone.
  std::vector<std::string> succeeded, failed;
  explicit PurchaseLog(StorePackage& store) {
    store.purchaseSucceeded.Add([this](const std::string& id) { succeeded.push_back(id); });
    store.purchaseFailed.Add([this](const std::string& m) { failed.push_back(m); });
  }
};
