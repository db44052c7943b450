/*
 * Holds the player's items in plain vectors and mirrors them to one JSON string in the
 * preferences. The constructor loads that string, the methods that change items write the whole
 * record back at once, and Import goes through the same reader and writer. Code that changes the
 * public fields directly has to call Save itself. Listeners on the bus learn the counts only when
 * SetInventoryValues is called.
 */
#include "shop/inventory_maintainer.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/string_keys.h"
#include "platform/storage/preferences.h"

namespace {

// Changes ASCII letters only; other bytes pass through as they are.
std::string Upper(const std::string& text) {
  std::string upper = text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// A number written with a fraction, such as 3.0, is refused, and so is 3000000000, which an int
// cannot hold. ReadRecord relies on this before it converts with get<int>.
bool IsInt(const nlohmann::json& v) {
  return v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
         v.get<long long>() <= std::numeric_limits<int>::max();
}

}  // namespace

InventoryMaintainer::InventoryMaintainer(Preferences& prefs, MessageBus* bus) : prefs(prefs), bus(bus) {
  InitializeValues();
}

// The lists are emptied first, so a missing or unreadable record leaves them empty. A missing key
// is the normal first start and logs nothing.
void InventoryMaintainer::InitializeValues() {
  consumableItems.clear();
  equippableItems.clear();
  currentEquipped.clear();
  if (prefs.HasKey(PREFS_ALL_ITEMS) && !ReadRecord(prefs.GetString(PREFS_ALL_ITEMS))) {
    Log::Warn("InventoryMaintainer: the stored inventory could not be read; starting empty");
  }
}

// Every member is checked before anything is taken, so a damaged record leaves the lists as they were.
bool InventoryMaintainer::ReadRecord(const std::string& text) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next test.
  nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) return false;
  std::vector<ConsumableContainer> c;
  std::vector<std::string> e;
  std::vector<CurrentEquipmentContainer> r;
  if (record.contains("c")) {
    if (!record["c"].is_array()) return false;
    for (const auto& item : record["c"]) {
      if (!item.is_object() || !item.contains("itId") || !item["itId"].is_string() || !item.contains("itCnt") ||
          !IsInt(item["itCnt"]))
        return false;
      c.push_back({item["itId"].get<std::string>(), item["itCnt"].get<int>()});
    }
  }
  if (record.contains("e")) {
    if (!record["e"].is_array()) return false;
    for (const auto& id : record["e"]) {
      if (!id.is_string()) return false;
      e.push_back(id.get<std::string>());
    }
  }
  if (record.contains("r")) {
    if (!record["r"].is_array()) return false;
    for (const auto& item : record["r"]) {
      if (!item.is_object() || !item.contains("atPt") || !item["atPt"].is_string() || !item.contains("eqId") ||
          !item["eqId"].is_string())
        return false;
      r.push_back({item["atPt"].get<std::string>(), item["eqId"].get<std::string>()});
    }
  }
  for (const char* key : {"coins", "gems"})
    if (record.contains(key) && !IsInt(record[key])) return false;
  // Nothing can be refused from here on. A list the record lacks becomes empty, whereas missing
  // coins or gems keep their present value.
  consumableItems = std::move(c);
  equippableItems = std::move(e);
  currentEquipped = std::move(r);
  if (record.contains("coins")) coins = record["coins"].get<int>();
  if (record.contains("gems")) gems = record["gems"].get<int>();
  return true;
}

// The keys written here are the ones ReadRecord looks for, so a renamed key has to change in both,
// and records already stored under the old name would lose that part.
std::string InventoryMaintainer::Record() const {
  nlohmann::ordered_json record;
  record["c"] = nlohmann::ordered_json::array();
  for (const ConsumableContainer& c : consumableItems)
    record["c"].push_back({{"itId", c.itemId}, {"itCnt", c.itemCount}});
  record["e"] = equippableItems;
  record["r"] = nlohmann::ordered_json::array();
  for (const CurrentEquipmentContainer& r : currentEquipped)
    record["r"].push_back({{"atPt", r.attachPoint}, {"eqId", r.equipmentId}});
  record["coins"] = coins;
  record["gems"] = gems;
  return record.dump();
}

void InventoryMaintainer::Save() {
  prefs.SetString(PREFS_ALL_ITEMS, Record());
  prefs.Save();
}

// The keys have to be gone before InitializeValues runs, or it would load the old record again.
void InventoryMaintainer::ResetData() {
  for (const char* key :
       {PREFS_CONSUMABLE_LIST, PREFS_CONSUMABLE_COUNT, PREFS_EQUIPPABLE_LIST, PREFS_CURRENT_EQUIPPED, PREFS_ALL_ITEMS})
    prefs.DeleteKey(key);
  prefs.Save();
  InitializeValues();
}

void InventoryMaintainer::SetInventoryValues() {
  if (!bus) return;
  for (const ConsumableContainer& c : consumableItems) {
    std::string id = Upper(c.itemId);
    // Three of "potion" go out under "UPDATE_INVENTORY_POTION" with the text "POTION|0|3". Ids are
    // upper-cased, so a listener must use the upper-case name.
    bus->Publish("UPDATE_INVENTORY_" + id, this, id + "|0|" + std::to_string(c.itemCount));
  }
}

// The result points into the vector: adding an item or reloading the lists can leave it dangling,
// so it is used at once and not kept.
ConsumableContainer* InventoryMaintainer::Find(const std::string& id) {
  for (ConsumableContainer& c : consumableItems)
    if (string_keys::EqualsIgnoreCase(c.itemId, id)) return &c;
  return nullptr;
}

const ConsumableContainer* InventoryMaintainer::Find(const std::string& id) const {
  // The cast lets both versions share one search, which changes nothing itself.
  return const_cast<InventoryMaintainer*>(this)->Find(id);
}

// A stored count can drop below zero through UseConsumable; callers see 0 then, as they do for an
// unknown id.
int InventoryMaintainer::GetConsumableCount(const std::string& id) const {
  const ConsumableContainer* c = Find(id);
  return c ? std::max(c->itemCount, 0) : 0;
}

// Tells whether an entry exists, not whether any are left: an item used down to 0 still counts as
// present.
bool InventoryMaintainer::HasConsumable(const std::string& id) const { return Find(id) != nullptr; }

// A negative amount lowers an existing count, but a new entry starts at 0 at the lowest.
void InventoryMaintainer::UpdateConsumables(const std::string& id, int amt) {
  if (ConsumableContainer* c = Find(id)) {
    Log::Info("cc not null");
    c->itemCount += amt;
  } else {
    Log::Info("cc IS null");
    consumableItems.push_back({id, std::max(amt, 0)});
  }
  Save();
}

// Takes the amount without checking the count: using 3 of 1 stores -2, and adding 3 later gives 1.
// An unknown id creates no entry.
void InventoryMaintainer::UseConsumable(const std::string& id, int amt) {
  if (ConsumableContainer* c = Find(id)) c->itemCount -= amt;
  Save();
}

void InventoryMaintainer::AddEquipment(const std::string& id) {
  if (!HasEquipment(id)) equippableItems.push_back(id);
  Save();
}

// Unlike consumable ids, equipment ids have to match in case.
bool InventoryMaintainer::HasEquipment(const std::string& id) const {
  return std::find(equippableItems.begin(), equippableItems.end(), id) != equippableItems.end();
}

// Keeps one entry for each attach point by overwriting the old one. Whether the equipment is owned
// is not checked here.
void InventoryMaintainer::SetCurrentEquipment(const std::string& attachPoint, const std::string& equipmentId) {
  auto it = std::find_if(currentEquipped.begin(), currentEquipped.end(),
                         [&](const CurrentEquipmentContainer& r) { return r.attachPoint == attachPoint; });
  if (it != currentEquipped.end()) {
    it->equipmentId = equipmentId;
  } else {
    currentEquipped.push_back({attachPoint, equipmentId});
  }
  Save();
}

std::string InventoryMaintainer::Export() const {
  std::string record = Record();
  Log::Info("export: {}", record);
  return record;
}

bool InventoryMaintainer::Import(const std::string& jsonString) {
  Log::Info("import data: {}", jsonString);
  // The text is read into a copy, so a refused record touches neither this object nor the
  // preferences. The copy still refers to the same preferences, but ReadRecord does not write to
  // them.
  InventoryMaintainer checked = *this;
  if (!checked.ReadRecord(jsonString)) {
    Log::Warn("InventoryMaintainer: the imported inventory is not a valid record; nothing changed");
    return false;
  }
  // Stores the record as rebuilt from the checked copy, not the given text, so members that
  // ReadRecord does not know are dropped. InitializeValues then loads it back into this object.
  prefs.SetString(PREFS_ALL_ITEMS, checked.Record());
  prefs.Save();
  InitializeValues();
  return true;
}
