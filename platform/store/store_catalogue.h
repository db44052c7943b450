// What the store sells: groups of products in order, each product with its prices and unlock
// requirement; upgrade chains run from a product through the "next" ids of their requirements.
#pragma once

#include <string>
#include <vector>

struct VirtualPrice {
  std::string currency;
  int amount = 0;
};

struct StoreRequirement {
  // The player-data key that must reach `target`; empty means no requirement.
  std::string entry;
  int target = 0;
  std::string label;
  // The next product of an upgrade chain; empty at the chain's end.
  std::string nextId;
};

struct StoreProduct {
  // The store's numbering: 0-2 are sold for real money (0 a consumable such as a coin pack),
  // 3 a consumable and 4 a non-consumable bought with virtual currency.
  static constexpr int REAL_CONSUMABLE = 0;
  static constexpr int REAL_LAST = 2;
  static constexpr int VIRTUAL_CONSUMABLE = 3;
  static constexpr int VIRTUAL_NON_CONSUMABLE = 4;

  std::string id;
  int type = VIRTUAL_NON_CONSUMABLE;
  std::string title;
  std::string description;
  std::string realPrice;
  std::string icon;
  std::vector<VirtualPrice> virtualPrices;
  StoreRequirement requirement;

  bool IsRealMoney() const { return type <= REAL_LAST; }
  bool IsConsumable() const { return type == REAL_CONSUMABLE || type == VIRTUAL_CONSUMABLE; }
};

struct StoreGroup {
  std::string id;
  std::string name;
  // What the player wears at this attach point before choosing anything; empty for other groups.
  std::string defaultItem;
  std::vector<StoreProduct> products;
};

struct StoreCatalogue {
  std::vector<StoreGroup> groups;
  // Upgrade products of the chains, which belong to no group: they are shown through their base product.
  std::vector<StoreProduct> upgrades;

  const StoreProduct* Find(const std::string& id) const {
    for (const StoreGroup& g : groups)
      for (const StoreProduct& p : g.products)
        if (p.id == id) return &p;
    for (const StoreProduct& p : upgrades)
      if (p.id == id) return &p;
    return nullptr;
  }
  const StoreGroup* FindGroup(const std::string& name) const {
    for (const StoreGroup& g : groups)
      if (g.name == name) return &g;
    return nullptr;
  }
  // The group that lists `id`, or null (upgrades and unknown ids).
  const StoreGroup* GroupOf(const std::string& id) const {
    for (const StoreGroup& g : groups)
      for (const StoreProduct& p : g.products)
        if (p.id == id) return &g;
    return nullptr;
  }
  // The products after `id` along the "next" ids, in order. A chain that loops stops where it closes.
  std::vector<std::string> UpgradesAfter(const std::string& id) const {
    std::vector<std::string> chain;
    ForEachUpgradeAfter(id, [&chain](const std::string& next) { chain.push_back(next); });
    return chain;
  }
  // The same walk without a list, for code that must not allocate (a powerup reading its level in play).
  template <class Visit>
  void ForEachUpgradeAfter(const std::string& id, Visit&& visit) const {
    const StoreProduct* p = Find(id);
    for (int walked = 0; p && !p->requirement.nextId.empty(); ++walked) {
      const std::string& next = p->requirement.nextId;
      if (next == id || AmongFirstUpgrades(id, walked, next)) return;
      visit(next);
      p = Find(next);
    }
  }
  // Whether `candidate` is one of the first `count` products after `id`.
  bool AmongFirstUpgrades(const std::string& id, int count, const std::string& candidate) const {
    const StoreProduct* p = Find(id);
    for (int i = 0; i < count && p; ++i) {
      const std::string& next = p->requirement.nextId;
      if (next == candidate) return true;
      p = Find(next);
    }
    return false;
  }
  // The product whose chain `id` belongs to (itself when it is no upgrade).
  const StoreProduct* BaseOf(const std::string& id) const {
    for (const StoreGroup& g : groups)
      for (const StoreProduct& p : g.products)
        for (const std::string& u : UpgradesAfter(p.id))
          if (u == id) return &p;
    return Find(id);
  }
};
