/*
 * Reads the shop's content tree into a catalogue and a reward table, refusing bad data at the node
 * where it stands. ParseStoreContent walks the groups and their products, and upgrade chains are
 * split off into the catalogue's own upgrades list. Checks that need the whole catalogue, such as
 * unique ids and the gem conversion product, run after the groups are read. The reward table comes
 * last and does not depend on them.
 */
#include "shop/store_content.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/core/content.h"
#include "platform/core/string_keys.h"

namespace {

constexpr std::size_t MAX_GROUPS = 32;
constexpr std::size_t MAX_PRODUCTS = 128;
constexpr std::size_t MAX_PRICES = 4;
constexpr std::size_t MAX_UPGRADES = 16;
constexpr std::size_t MAX_REWARDS = 32;
constexpr int MAX_PRICE = 1000000;
constexpr int MAX_TARGET = 1000000;
constexpr std::size_t MAX_TEXT = 200;
// Both spellings are accepted, and ReadCurrency returns the one written in the file without
// unifying them.
const std::set<std::string> CURRENCIES = {"Coins", "coins", "Gems", "gems"};

std::string ReadCurrency(const ContentNode& n) {
  std::string c = n.Get<std::string>();
  if (!CURRENCIES.count(c)) n.Fail("unknown currency (expected Coins or Gems)");
  return c;
}

std::vector<VirtualPrice> ReadPrices(const ContentNode& list) {
  std::vector<VirtualPrice> prices;
  for (const ContentNode& p : list.AsArray(MAX_PRICES)) {
    p.CheckFields({"currency", "amount"});
    prices.push_back({ReadCurrency(p["currency"]), p["amount"].GetInRange(0, MAX_PRICE)});
  }
  return prices;
}

// An absent member reads as empty text, so callers test for empty() where the text is required.
// The limit counts bytes, so accented letters use up more than one.
std::string ReadText(const ContentNode& n, const char* key) {
  std::optional<ContentNode> member = n.Optional(key);
  if (!member) return {};
  std::string text = member->Get<std::string>();
  if (text.size() > MAX_TEXT) member->Fail("text longer than 200 bytes");
  return text;
}

StoreRequirement ReadRequirement(const ContentNode& n) {
  n.CheckFields({"entry", "target", "label"});
  StoreRequirement r;
  r.entry = n["entry"].GetName();
  r.target = n["target"].GetInRange(0, MAX_TARGET);
  r.label = ReadText(n, "label");
  return r;
}

// Wants a non-empty item name, the first underscore and then digits to the end. "shield_3" passes;
// "_3", "shield_", "shield" and "big_shield_3" do not, the last because the text after its first
// underscore starts with a letter.
bool IsPackId(const std::string& id) {
  std::size_t at = id.find('_');
  if (at == 0 || at == std::string::npos || at + 1 == id.size()) return false;
  return std::all_of(id.begin() + static_cast<std::ptrdiff_t>(at) + 1, id.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Reads the fields of one product and the rules between them. "upgrades" is allowed here but left
// to ParseStoreContent, which has the catalogue to put them in.
StoreProduct ReadProduct(const ContentNode& n) {
  n.CheckFields({"id", "type", "title", "description", "realPrice", "icon", "prices", "requirement", "upgrades"});
  StoreProduct p;
  p.id = n["id"].GetName();
  p.type = n["type"].GetInRange(0, StoreProduct::VIRTUAL_NON_CONSUMABLE);
  p.title = ReadText(n, "title");
  p.description = ReadText(n, "description");
  p.realPrice = ReadText(n, "realPrice");
  p.icon = ReadText(n, "icon");
  if (auto prices = n.Optional("prices")) p.virtualPrices = ReadPrices(*prices);
  if (auto requirement = n.Optional("requirement")) p.requirement = ReadRequirement(*requirement);
  // Real-money and virtual prices exclude each other: the first kind needs a realPrice text and
  // may not list prices in currencies.
  if (p.IsRealMoney() && !p.virtualPrices.empty()) n["prices"].Fail("a real-money product has no virtual prices");
  if (p.IsRealMoney() && p.realPrice.empty()) n.Fail("a real-money product needs its realPrice");
  // One digit anywhere in the description is enough to pass this check.
  if (p.type == StoreProduct::REAL_CONSUMABLE && std::none_of(p.description.begin(), p.description.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      }))
    n["description"].Fail("a coin pack's description must hold its number of coins");
  return p;
}

// The chain's upgrades follow the base product through their "next" ids, in the order listed.
void ReadUpgrades(const ContentNode& list, StoreProduct& base, StoreCatalogue& catalogue) {
  // Collected in a local list first, because an upgrade's nextId is known once its successor has
  // been read.
  std::vector<StoreProduct> chain;
  for (const ContentNode& u : list.AsArray(MAX_UPGRADES)) {
    u.CheckFields({"id", "title", "description", "icon", "prices"});
    StoreProduct p;
    p.id = u["id"].GetName();
    p.type = StoreProduct::VIRTUAL_NON_CONSUMABLE;
    p.title = ReadText(u, "title");
    p.description = ReadText(u, "description");
    p.icon = ReadText(u, "icon");
    p.virtualPrices = ReadPrices(u["prices"]);
    chain.push_back(std::move(p));
  }
  if (chain.empty()) list.Fail("an upgrade chain needs at least one upgrade");
  // With base A and upgrades B and C, A points to B, B to C, and C keeps an empty nextId as the
  // end of the chain. The links are built from the ids just read, so they cannot name an upgrade
  // that is not listed.
  base.requirement.nextId = chain.front().id;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) chain[i].requirement.nextId = chain[i + 1].id;
  for (StoreProduct& p : chain) catalogue.upgrades.push_back(std::move(p));
}

// One set spans the products of all groups and the upgrades, so an upgrade may not reuse a
// product's id either. The indexes lead back to the right JSON node because groups and products
// were stored in file order.
void CheckUniqueIds(const ContentNode& groups, const StoreCatalogue& catalogue) {
  std::set<std::string> seen;
  for (std::size_t g = 0; g < catalogue.groups.size(); ++g) {
    for (std::size_t i = 0; i < catalogue.groups[g].products.size(); ++i) {
      if (!seen.insert(catalogue.groups[g].products[i].id).second)
        groups[g]["products"][i]["id"].Fail("product id listed twice");
    }
  }
  // The upgrades list does not record which product an entry came from, so the error is reported
  // at the groups node and names the id.
  for (const StoreProduct& u : catalogue.upgrades)
    if (!seen.insert(u.id).second) groups.Fail("upgrade id " + u.id + " is listed twice");
}

BraceUI::MysteryBoxRewardConfig ReadRewards(const ContentNode& n) {
  n.CheckFields({"rewards"});
  BraceUI::MysteryBoxRewardConfig config;
  int total = 0;
  for (const ContentNode& r : n["rewards"].AsArray(MAX_REWARDS)) {
    r.CheckFields({"kind", "id", "icon", "message", "amount", "weight"});
    std::string kind = r["kind"].Get<std::string>();
    std::shared_ptr<BraceUI::MysteryBoxReward> reward;
    if (kind == "InGameCurrencyReward") {
      reward = std::make_shared<BraceUI::InGameCurrencyReward>();
    } else {
      // Fail leaves by exception, so the reward is set when its id is filled in below.
      r["kind"].Fail("unknown reward kind (expected InGameCurrencyReward)");
    }
    reward->id = r["id"].GetName();
    if (!string_keys::EqualsIgnoreCase(reward->id, "Coins") && !string_keys::EqualsIgnoreCase(reward->id, "Gems"))
      r["id"].Fail("a currency reward adds to Coins or Gems");
    reward->icon = ReadText(r, "icon");
    reward->message = ReadText(r, "message");
    BraceUI::MysteryBoxRewardEntryData entry;
    entry.rewardConfig = reward;
    entry.amount = r["amount"].GetInRange(1, MAX_PRICE);
    entry.weight = r["weight"].GetInRange(0, 1000);
    // Cannot overflow: 32 entries of at most 1000 make 32000. A single weight of 0 is allowed, but
    // a table of nothing but zeros is refused below, as no entry in it would carry weight.
    total += entry.weight;
    config.rewards.push_back(std::move(entry));
  }
  if (total <= 0) n["rewards"].Fail("the reward table needs an entry of positive weight");
  return config;
}

}  // namespace

StoreContent ParseStoreContent(const ContentNode& root) {
  root.CheckFields({"groups", "mysteryBox"});
  StoreContent content;
  ContentNode groups = root["groups"];
  for (const ContentNode& g : groups.AsArray(MAX_GROUPS)) {
    g.CheckFields({"id", "name", "defaultItem", "products"});
    StoreGroup group;
    group.id = g["id"].GetName();
    group.name = g["name"].GetName();
    ContentNode products = g["products"];
    for (const ContentNode& pn : products.AsArray(MAX_PRODUCTS)) {
      StoreProduct p = ReadProduct(pn);
      // ShopLink takes the item and the pack size from this id when it is bought, so the form is
      // enforced at load time.
      if (p.type == StoreProduct::VIRTUAL_CONSUMABLE && !IsPackId(p.id))
        pn["id"].Fail("a consumable's id is its item and pack size, such as shield_3");
      if (auto upgrades = pn.Optional("upgrades")) {
        if (p.type != StoreProduct::VIRTUAL_NON_CONSUMABLE) (*upgrades).Fail("only a type-4 product has upgrades");
        // Has to run after ReadProduct, which assigns the whole requirement and would wipe the
        // nextId set here, and before the product is moved into its group.
        ReadUpgrades(*upgrades, p, content.catalogue);
      }
      group.products.push_back(std::move(p));
    }
    // Looked up before this group is added; afterwards it would find itself.
    if (content.catalogue.FindGroup(group.name)) g["name"].Fail("group name listed twice");
    if (auto item = g.Optional("defaultItem")) {
      group.defaultItem = item->GetName();
      // Searches the group's own products, so neither an upgrade nor a consumable can be the
      // default item.
      bool listed = std::any_of(group.products.begin(), group.products.end(), [&](const StoreProduct& p) {
        return p.id == group.defaultItem && p.type == StoreProduct::VIRTUAL_NON_CONSUMABLE;
      });
      if (!listed) item->Fail("not a non-consumable of this group");
    }
    content.catalogue.groups.push_back(std::move(group));
  }
  CheckUniqueIds(groups, content.catalogue);
  // Tested in this order so that virtualPrices[0] is read only when the product exists and has a
  // price.
  const StoreProduct* conversion = content.catalogue.Find("gem_coin_conversion");
  if (!conversion || conversion->virtualPrices.empty() || conversion->virtualPrices[0].amount < 1)
    groups.Fail("the product gem_coin_conversion with a first price of at least 1 (coins per gem) is needed");
  content.mysteryBox = ReadRewards(root["mysteryBox"]);
  return content;
}
