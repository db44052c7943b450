// What the player owns beyond the store's own records: consumable counts, unlocked equipment and
// what is worn at each attach point, kept as one JSON record in the preference "PrefsAllItems".
#pragma once

#include <string>
#include <vector>

class MessageBus;
class Preferences;

struct ConsumableContainer {
  std::string itemId;
  int itemCount = 0;
};

struct CurrentEquipmentContainer {
  std::string attachPoint;
  std::string equipmentId;
};

class InventoryMaintainer {
 public:
  static constexpr const char* PREFS_CONSUMABLE_LIST = "PrefsConsumableList";
  static constexpr const char* PREFS_CONSUMABLE_COUNT = "PrefsConsumableCount";
  static constexpr const char* PREFS_EQUIPPABLE_LIST = "PrefsEquippableList";
  static constexpr const char* PREFS_CURRENT_EQUIPPED = "PrefsCurrentEquipped";
  static constexpr const char* PREFS_ALL_ITEMS = "PrefsAllItems";

  std::vector<ConsumableContainer> consumableItems;
  std::vector<std::string> equippableItems;
  std::vector<CurrentEquipmentContainer> currentEquipped;
  int coins = 0;
  int gems = 0;

  // Loads at once from `prefs`; `bus` carries the count messages (may be null).
  explicit InventoryMaintainer(Preferences& prefs, MessageBus* bus = nullptr);

  void InitializeValues();
  void Save();
  void ResetData();
  void SetInventoryValues();
  void Refresh() {}

  // Consumable ids are compared without regard to case.
  int GetConsumableCount(const std::string& id) const;
  bool HasConsumable(const std::string& id) const;
  void UpdateConsumables(const std::string& id, int amt);
  void UseConsumable(const std::string& id, int amt);

  void AddEquipment(const std::string& id);
  bool HasEquipment(const std::string& id) const;
  void SetCurrentEquipment(const std::string& attachPoint, const std::string& equipmentId);

  std::string Export() const;
  // A record that does not parse is refused whole (logged) and changes nothing.
  bool Import(const std::string& jsonString);

 private:
  ConsumableContainer* Find(const std::string& id);
  const ConsumableContainer* Find(const std::string& id) const;
  std::string Record() const;
  bool ReadRecord(const std::string& text);

  Preferences& prefs;
  MessageBus* bus;
};
