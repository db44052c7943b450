// The level-map package: which levels exist (groups of levels, each backed by a scene, read from
// content), the player's level profile (locked / completed flags, named boolean properties per level,
// profile-wide strings) kept in the save database, and the asynchronous loading of levels.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/storage/save_participant.h"

class AsyncOperation;
class SceneManager;

// Only `Level` counts as a playable level of the map; menus are `Other`.
enum class LevelType { Other = 0, Level = 1, Extra = 2 };

struct LevelGroupRef {
  std::string name;
  int id = 0;
};

struct MapLevel {
  std::string name;  // unique key
  LevelType type = LevelType::Other;
  int order = 0;
  LevelGroupRef group;
  std::string scene;
  std::string arguments;
  // A fresh profile stores this level as unlocked (the first level of the game).
  bool unlockedAtStart = false;
};

struct MapLevelGroup {
  std::string name;
  int id = 0;
  std::vector<MapLevel> levels;  // in configuration order
};

struct LevelConfiguration {
  std::vector<MapLevelGroup> groups;

  const MapLevelGroup* FindGroup(std::string_view name) const;
  const MapLevel* FindLevel(std::string_view name) const;
  // Every level, group after group, in configuration order.
  std::vector<const MapLevel*> AllLevels() const;
  // The first level of `type` after `name`, searching on across groups; none at the end.
  const MapLevel* NextLevel(std::string_view name, LevelType type) const;
};

// What is wrong with an imported level profile; nothing was changed.
class LevelProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelMapPackage final : public SaveParticipant {
 public:
  static constexpr const char* LEVELS_TABLE = "levelmap_levels";
  static constexpr const char* PROPERTIES_TABLE = "levelmap_properties";
  static constexpr const char* STRINGS_TABLE = "levelmap_strings";
  // Where the player is (recently selected, current, last played), so a continue survives a restart.
  static constexpr const char* PLACES_TABLE = "levelmap_places";
  static constexpr std::size_t MAX_PROFILE_ENTRIES = 4096;
  static constexpr std::size_t MAX_TEXT_LENGTH = 256;

  // Without scenes (tests of the profile) loads return null.
  explicit LevelMapPackage(SceneManager* scenes = nullptr) : scenes(scenes) {}
  ~LevelMapPackage() override;

  // Configuration (the active one). Levels marked unlockedAtStart without a stored locked flag get one.
  void SetConfiguration(LevelConfiguration newConfiguration);
  const LevelConfiguration& Configuration() const { return configuration; }
  const MapLevel* FindLevel(std::string_view name) const { return configuration.FindLevel(name); }
  const MapLevelGroup* FindGroup(std::string_view name) const { return configuration.FindGroup(name); }

  // The profile. Absent flags are std::nullopt: the rules decide what absence means.
  std::optional<bool> GetLocked(std::string_view level) const;
  void SetLocked(std::string_view level, bool locked);
  std::optional<bool> GetCompleted(std::string_view level) const;
  void SetCompleted(std::string_view level, bool completed);
  std::optional<bool> GetProperty(std::string_view level, std::string_view property) const;
  void SetProperty(std::string_view level, std::string_view property, bool value);
  // The level's stored properties, by name.
  std::map<std::string, bool, std::less<>> Properties(std::string_view level) const;
  bool HasProfileString(std::string_view key) const;
  // Empty when absent.
  std::string GetProfileString(std::string_view key) const;
  void SetProfileString(std::string_view key, std::string value);
  // Forgets every flag, property and string, then stores the start unlocks again.
  void ClearProfile();
  // Commits the profile now, durably, as a purchase is.
  bool Save();

  // Where the player is: the level chosen on the map, the level being played, the one played before.
  const std::string& RecentlySelectedLevel() const { return recentlySelected; }
  void SetRecentlySelectedLevel(std::string name);
  const std::string& CurrentLevelName() const { return currentLevel; }
  const MapLevel* CurrentLevel() const { return FindLevel(currentLevel); }
  const std::string& LastPlayedLevelName() const { return lastPlayed; }
  // Makes `name` current without loading (the previous current becomes the last played).
  void SetCurrentLevel(std::string name);
  // The argument string of the level chosen (title rule and the level's own settings read it).
  const std::string& LevelArguments() const { return levelArguments; }
  void SetLevelArguments(std::string arguments);

  // Loading through the engine's scenes. A load makes the level current; an unknown level, or one
  // whose scene is not registered, loads nothing and returns null.
  std::shared_ptr<AsyncOperation> LoadLevelAsync(std::string_view name);
  // The next level of type Level after the current one (across groups).
  std::shared_ptr<AsyncOperation> LoadNextLevelAsync();
  // Loads the current level again (after a restart of the game, the one played last).
  std::shared_ptr<AsyncOperation> ContinueAsync();

  // Raised after any change of the profile or of where the player is.
  Event<> changed;

  // The cloud save's text form of the profile. Import checks all of it first and throws
  // LevelProfileError (changing nothing), then replaces the profile and commits.
  std::string ExportText() const;
  static void ValidateText(const std::string& text);
  void ImportText(const std::string& text);

  std::vector<SaveTableShape> Tables() const override {
    return {{LEVELS_TABLE, {"level", "locked", "completed"}},
            {PROPERTIES_TABLE, {"level", "property", "value"}},
            {STRINGS_TABLE, {"key", "value"}},
            {PLACES_TABLE, {"key", "value"}}};
  }
  bool CreateSchema(SaveDatabase& database) override;
  void Load(SaveDatabase& database) override;
  bool IsDirty() const override { return dirty; }
  bool WriteDirty(SaveDatabase& database) override;
  void OnCommitted() override { dirty = false; }

 private:
  struct LevelEntry {
    std::optional<bool> locked;
    std::optional<bool> completed;
    std::map<std::string, bool, std::less<>> properties;
  };
  LevelEntry& Entry(std::string_view level);
  const LevelEntry* FindEntry(std::string_view level) const;
  void ApplyStartUnlocks();
  void Changed();

  SceneManager* scenes = nullptr;
  LevelConfiguration configuration;
  std::map<std::string, LevelEntry, std::less<>> levels;
  std::map<std::string, std::string, std::less<>> strings;
  std::string recentlySelected;
  std::string currentLevel;
  std::string lastPlayed;
  std::string levelArguments;
  bool dirty = false;
};
