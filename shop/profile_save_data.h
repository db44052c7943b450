// The player's cloud save: the store's data (InventoryData: player data "c", purchased "p", funds "x")
// as JSON text under "i", and the level profile under "p". Import checks the whole file before it
// changes anything and applies it in one commit.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

class LevelMapPackage;
class StorePackage;

namespace BraceUI {

// What is wrong with an imported save; nothing was changed.
class SaveDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InventoryData {
 public:
  static constexpr std::size_t MAX_ENTRIES = 1024;
  static constexpr int MAX_FUNDS = 1000000000;

  static nlohmann::ordered_json Read(const StorePackage& store);
  // Throws SaveDataError, naming the member, for anything the store would not hold.
  static void Validate(const nlohmann::json& data, const StorePackage& store);
  // Replaces the store's data with `data` (validated first).
  static void Write(const nlohmann::json& data, StorePackage& store);
};

class ProfileSaveData {
 public:
  static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

  // Without `levels` an empty level profile travels, and an imported one is checked but not applied.
  static std::string Export(const StorePackage& store, const LevelMapPackage* levels = nullptr);
  // Parses and checks all of `text`, then applies it; throws SaveDataError and changes nothing when bad.
  static void Import(const std::string& text, StorePackage& store, LevelMapPackage* levels = nullptr);

  // The file forms: export writes a temporary file and renames it over `file`.
  static void ExportToFile(const std::filesystem::path& file, const StorePackage& store,
                           const LevelMapPackage* levels = nullptr);
  static void ImportFromFile(const std::filesystem::path& file, StorePackage& store, LevelMapPackage* levels = nullptr);
};

}  // namespace BraceUI
