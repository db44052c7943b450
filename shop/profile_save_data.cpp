/*
 * Turns the store's data and the level profile into one JSON text and back, in memory or through a
 * file. On the way out, the inventory object is dumped to text and wrapped in an outer object,
 * which the file form then puts on disk. On the way in, the outer text is parsed first and the
 * inventory text inside it second; both halves are checked, and after that the store and then the
 * level map are written. Refusals are thrown as SaveDataError, led by the path of the member or
 * file at fault.
 */
#include "shop/profile_save_data.h"

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/store/store_package.h"

namespace BraceUI {

namespace {

constexpr std::size_t MAX_KEY = 64;

// Must not return: the checks below go straight on to use what they tested, such as dereferencing
// a product right after the test for null.
[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw SaveDataError(where + ": " + what); }

void CheckKey(const std::string& key, const std::string& where) {
  if (key.empty() || key.size() > MAX_KEY) Bad(where, "a key of 1 to 64 characters expected");
}

}  // namespace

nlohmann::ordered_json InventoryData::Read(const StorePackage& store) {
  nlohmann::ordered_json data;
  data["c"] = nlohmann::ordered_json::object();
  for (const std::string& key : store.PlayerDataKeys()) {
    const nlohmann::json* value = store.PlayerDataValue(key);
    // A string goes out as it is and any other value as its JSON text, so a stored number 5 leaves
    // as "5". Validate accepts strings alone here, and Write puts the value back as that string.
    data["c"][key] = value->is_string() ? value->get<std::string>() : value->dump();
  }
  data["p"] = store.Purchased();
  // Made an object up front, so a store without currencies exports {} and not null, which Validate
  // would refuse.
  data["x"] = nlohmann::ordered_json::object();
  for (const auto& [currency, amount] : store.Currencies()) data["x"][currency] = amount;
  // What is worn travels too, so a restored save wears what it wore.
  data["s"] = nlohmann::ordered_json::object();
  for (const auto& [group, ids] : store.AllSelected()) data["s"][group] = ids;
  return data;
}

// Reads the store as the reference for known products and groups and stops at the first fault. The
// four members are optional, but one that is present must have the right shape.
void InventoryData::Validate(const nlohmann::json& data, const StorePackage& store) {
  if (!data.is_object()) Bad("/i", "expected an object");
  // An unknown member is an error rather than ignored: Write clears the store before filling it,
  // so a misspelt name would otherwise cost the player that part of the save without a word.
  for (const auto& [key, value] : data.items())
    if (key != "c" && key != "p" && key != "x" && key != "s") Bad("/i/" + key, "unknown member");
  if (data.contains("c")) {
    const nlohmann::json& c = data["c"];
    if (!c.is_object() || c.size() > MAX_ENTRIES) Bad("/i/c", "expected an object of at most 1024 entries");
    for (const auto& [key, value] : c.items()) {
      CheckKey(key, "/i/c/" + key);
      if (!value.is_string() || value.get_ref<const std::string&>().size() > MAX_KEY)
        Bad("/i/c/" + key, "expected a short string");
    }
  }
  if (data.contains("p")) {
    const nlohmann::json& p = data["p"];
    if (!p.is_array() || p.size() > MAX_ENTRIES) Bad("/i/p", "expected an array of at most 1024 product ids");
    for (std::size_t i = 0; i < p.size(); ++i) {
      std::string where = "/i/p/" + std::to_string(i);
      if (!p[i].is_string()) Bad(where, "expected a product id");
      // The id must exist in this catalogue, and consumables are refused because they are counted
      // in amounts, not owned once.
      const StoreProduct* product = store.Product(p[i].get<std::string>());
      if (!product) Bad(where, "unknown product " + p[i].get<std::string>());
      if (product->IsConsumable()) Bad(where, "a consumable is never owned: " + product->id);
    }
  }
  if (data.contains("s")) {
    const nlohmann::json& sel = data["s"];
    if (!sel.is_object() || sel.size() > 32) Bad("/i/s", "expected an object of at most 32 groups");
    for (const auto& [group, ids] : sel.items()) {
      std::string where = "/i/s/" + group;
      if (!store.Catalogue().FindGroup(group)) Bad(where, "unknown group");
      if (!ids.is_array() || ids.size() > 64) Bad(where, "expected an array of product ids");
      for (const auto& id : ids) {
        // A non-string id gives a null owner and so fails the same test as an id without a group.
        // The owner's name must equal the member's key, which stops a product from being worn
        // under a foreign group.
        const StoreGroup* owner = id.is_string() ? store.Catalogue().GroupOf(id.get<std::string>()) : nullptr;
        if (!owner || owner->name != group) Bad(where, "expected ids of products of this group");
      }
    }
  }
  if (data.contains("x")) {
    const nlohmann::json& x = data["x"];
    if (!x.is_object() || x.size() > 16) Bad("/i/x", "expected an object of at most 16 currencies");
    for (const auto& [currency, amount] : x.items()) {
      std::string where = "/i/x/" + currency;
      CheckKey(currency, where);
      // The value is compared as long long before Write narrows it to int; the limit of 1000000000
      // fits a 32-bit int. An unsigned number too large for long long, such as
      // 18446744073709551615, converts to -1 and is refused as negative, while 5.0 fails as a
      // non-integer.
      if (!amount.is_number_integer() || amount.get<long long>() < 0 || amount.get<long long>() > MAX_FUNDS)
        Bad(where, "expected a whole number from 0 to 1000000000");
    }
  }
}

void InventoryData::Write(const nlohmann::json& data, StorePackage& store) {
  // Has to come before ClearAll: a throw here leaves the store as it was, whereas a throw after it
  // would leave the store emptied. It also covers callers that come here without Import.
  Validate(data, store);
  store.ClearAll();
  if (data.contains("c"))
    for (const auto& [key, value] : data["c"].items()) store.SetPlayerData(key, value.get<std::string>());
  if (data.contains("p"))
    for (const auto& id : data["p"]) store.SetPurchased(id.get<std::string>());
  if (data.contains("s"))
    for (const auto& [group, ids] : data["s"].items())
      for (const auto& id : ids) store.Select(id.get<std::string>(), false);
  if (data.contains("x")) {
    for (const auto& [currency, amount] : data["x"].items()) {
      Log::Info("Key: {}", currency);
      store.SetFunds(currency, amount.get<int>());
    }
  }
  // Runs last, once the cleared store has been filled again.
  store.ReInitialise();
}

std::string ProfileSaveData::Export(const StorePackage& store, const LevelMapPackage* levels) {
  nlohmann::ordered_json save;
  // The inventory is dumped to a string first, so "i" holds JSON text and not a nested object.
  // Import therefore has to parse twice.
  save["i"] = InventoryData::Read(store).dump();
  save["p"] = levels ? levels->ExportText() : "";
  return save.dump();
}

void ProfileSaveData::Import(const std::string& text, StorePackage& store, LevelMapPackage* levels) {
  // With exceptions switched off, a syntax error gives a discarded value, which is turned into a
  // SaveDataError here instead of escaping as the library's own exception.
  nlohmann::json save = nlohmann::json::parse(text, nullptr, false);
  if (save.is_discarded()) Bad("save", "not valid JSON (truncated or damaged)");
  if (!save.is_object()) Bad("save", "expected an object with \"i\" and \"p\"");
  for (const auto& [key, value] : save.items())
    if (key != "i" && key != "p") Bad("/" + key, "unknown member");
  if (!save.contains("i") || !save["i"].is_string()) Bad("/i", "expected the inventory as JSON text");
  if (save.contains("p") && !save["p"].is_string()) Bad("/p", "expected the level profile as text");
  nlohmann::json inventory = nlohmann::json::parse(save["i"].get<std::string>(), nullptr, false);
  if (inventory.is_discarded()) Bad("/i", "not valid JSON");
  // Both halves are checked before either is applied.
  InventoryData::Validate(inventory, store);
  // A save without "p" counts as an empty level profile, which goes through the same check and
  // import as one that is written out.
  std::string profile = save.contains("p") ? save["p"].get<std::string>() : "";
  try {
    LevelMapPackage::ValidateText(profile);
  } catch (const LevelProfileError& e) {
    // Rethrown as SaveDataError, so callers have one exception type to catch for either half.
    Bad("/p", e.what());
  }
  InventoryData::Write(inventory, store);
  if (levels) levels->ImportText(profile);
  // A failed commit is logged and not thrown, since by now the data has been replaced and
  // SaveDataError promises that nothing was changed.
  if (!store.Save()) Log::Warn("ProfileSaveData: the imported save is applied but could not be committed yet");
}

void ProfileSaveData::ExportToFile(const std::filesystem::path& file, const StorePackage& store,
                                   const LevelMapPackage* levels) {
  // The temporary file sits beside the target, so the rename stays within one file system and
  // replaces the old save in one step. The process id in its name keeps two processes from writing
  // to the same temporary file.
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << Export(store, levels) << '\n';
    // Flushed before the test, so that a write error still held back in the buffer, such as a full
    // disk, shows up here. The block then closes the stream before the rename.
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      Bad(file.string(), "cannot be written");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Bad(file.string(), "cannot be written (" + ec.message() + ")");
  }
}

void ProfileSaveData::ImportFromFile(const std::filesystem::path& file, StorePackage& store, LevelMapPackage* levels) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) Bad(file.string(), "no such file");
  // The size is checked before the file is read, so an oversized file is not loaded into memory.
  // Exactly 1048576 bytes still pass; a size that cannot be read is refused as well.
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > MAX_FILE_BYTES) Bad(file.string(), "larger than 1 MiB");
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    Import(text, store, levels);
  } catch (const SaveDataError& e) {
    // Puts the file name in front, giving for example "save.json: /i/p/0: expected a product id".
    throw SaveDataError(file.string() + ": " + e.what());
  }
}

}  // namespace BraceUI
