/*
 * Keeps the player's progress on a level map: flags and properties per level, free profile
 * strings, and the recently selected, current and last played levels. Setters change the data in
 * memory, mark it dirty and notify listeners; WriteDirty and Load move it to and from the save
 * database. The same levels and strings can travel as JSON text, which is checked in full before
 * it replaces anything. Levels the configuration unlocks at the start are filled in again whenever
 * the configuration or the progress is replaced. Loading a level also moves the current and last
 * played names.
 */
#include "platform/levelmap/level_map_package.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/checked_json_parser.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/storage/save_database.h"

namespace {

// These are row keys in levelmap_places. Renaming one makes Load ignore the value saved under the
// old key.
constexpr const char* RECENTLY_SELECTED_KEY = "recently_selected";
constexpr const char* CURRENT_KEY = "current";
constexpr const char* LAST_PLAYED_KEY = "last_played";

// Stored flags are 0, 1 or NULL (absent); anything else is no flag of ours.
bool IsFlag(const SaveStatement& s, int column) {
  auto kind = s.ColumnType(column);
  if (kind == SaveStatement::ColumnKind::Null) return true;
  // Read at 64 bits, so a stored 4294967297 is compared whole and not by its low 32 bits, which
  // equal 1.
  return kind == SaveStatement::ColumnKind::Integer && (s.ColumnInt64(column) == 0 || s.ColumnInt64(column) == 1);
}

// Expects a column that IsFlag has accepted. NULL becomes an empty optional, which means never set
// and is different from false.
std::optional<bool> ReadFlag(const SaveStatement& s, int column) {
  if (s.ColumnType(column) == SaveStatement::ColumnKind::Null) return std::nullopt;
  return s.ColumnInt(column) != 0;
}

// An unset flag is bound as NULL, so that ReadFlag gives back an empty optional after a reload.
void BindFlag(SaveStatement& s, int index, std::optional<bool> flag) {
  if (flag)
    s.Bind(index, *flag ? 1 : 0);
  else
    s.Bind(index, nullptr);
}

// Throws, so callers need no return after it. The place is a path built up on the way down, giving
// for instance "level profile /levels/Intro/locked: expected true or false".
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw LevelProfileError("level profile " + where + ": " + what);
}

void CheckText(const nlohmann::ordered_json& value, const std::string& where) {
  if (!value.is_string()) Bad(where, "expected text");
  // The length is counted in bytes of the stored string, so a character outside ASCII uses up more
  // than one.
  std::size_t length = value.get_ref<const std::string&>().size();
  if (length > LevelMapPackage::MAX_TEXT_LENGTH) Bad(where, "text longer than allowed");
}

void CheckName(const std::string& name, const std::string& where) {
  // Load skips stored levels and properties with an empty name, so one accepted here would be lost
  // at the next reload.
  if (name.empty()) Bad(where, "empty name");
  if (name.size() > LevelMapPackage::MAX_TEXT_LENGTH) Bad(where, "name longer than allowed");
}

void CheckLevel(const nlohmann::ordered_json& level, const std::string& where) {
  if (!level.is_object()) Bad(where, "expected an object");
  // Every member is optional, but one that is present must have the right type: a null for
  // "locked" is refused, and leaving it out is the way to say unset.
  for (const auto& [key, value] : level.items()) {
    std::string at = where + "/" + key;
    if (key == "locked" || key == "completed") {
      if (!value.is_boolean()) Bad(at, "expected true or false");
    } else if (key == "properties") {
      if (!value.is_object()) Bad(at, "expected an object");
      if (value.size() > LevelMapPackage::MAX_PROFILE_ENTRIES) Bad(at, "too many properties");
      for (const auto& [name, flag] : value.items()) {
        CheckName(name, at + "/" + name);
        if (!flag.is_boolean()) Bad(at + "/" + name, "expected true or false");
      }
    } else {
      Bad(at, "unknown member");
    }
  }
}

// Checked as content is: no duplicate keys, no nesting that could exhaust the stack.
nlohmann::ordered_json ParseProfile(const std::string& text) {
  // Empty text counts as an empty profile, not as broken JSON, so importing it clears the levels
  // and strings.
  if (text.empty()) return nlohmann::ordered_json::object();
  JsonParseFailure failure;
  std::optional<nlohmann::ordered_json> parsed = CheckedJsonParser::Parse(text, failure);
  if (!parsed) Bad(failure.path.empty() ? "text" : failure.path, failure.problem);
  nlohmann::ordered_json& profile = *parsed;
  if (!profile.is_object()) Bad("/", "expected an object");
  for (const auto& [key, value] : profile.items()) {
    if (key != "levels" && key != "strings") Bad("/" + key, "unknown member");
    if (!value.is_object()) Bad("/" + key, "expected an object");
    if (value.size() > LevelMapPackage::MAX_PROFILE_ENTRIES) Bad("/" + key, "too many entries");
  }
  // The non-const operator[] would add a missing member, hence the contains test before each use.
  if (profile.contains("levels")) {
    for (const auto& [name, level] : profile["levels"].items()) {
      CheckName(name, "/levels/" + name);
      CheckLevel(level, "/levels/" + name);
    }
  }
  if (profile.contains("strings")) {
    for (const auto& [key, value] : profile["strings"].items()) {
      CheckName(key, "/strings/" + key);
      CheckText(value, "/strings/" + key);
    }
  }
  // The name is a reference into the optional, so without the move the whole document would be
  // copied.
  return std::move(profile);
}

}  // namespace

// The pointer leads into groups and is valid only until the configuration is changed or replaced;
// the same holds for the level lookups below.
const MapLevelGroup* LevelConfiguration::FindGroup(std::string_view name) const {
  for (const MapLevelGroup& g : groups)
    if (g.name == name) return &g;
  return nullptr;
}

const MapLevel* LevelConfiguration::FindLevel(std::string_view name) const {
  for (const MapLevelGroup& g : groups)
    for (const MapLevel& l : g.levels)
      if (l.name == name) return &l;
  return nullptr;
}

// Goes group by group and, within each, level by level. This order is what NextLevel means by
// next.
std::vector<const MapLevel*> LevelConfiguration::AllLevels() const {
  std::vector<const MapLevel*> all;
  for (const MapLevelGroup& g : groups)
    for (const MapLevel& l : g.levels) all.push_back(&l);
  return all;
}

const MapLevel* LevelConfiguration::NextLevel(std::string_view name, LevelType type) const {
  bool passed = false;
  for (const MapLevel* level : AllLevels()) {
    // Tested before the name, so the named level does not return itself. With A and C of the
    // wanted type and B of another between them, asking after A skips B and returns C. The last
    // level, or a name not found, gives null.
    if (passed && level->type == type) return level;
    if (level->name == name) passed = true;
  }
  return nullptr;
}

// Done in the destructor body, while the levels, strings and other members still exist; they are
// destroyed right after it.
LevelMapPackage::~LevelMapPackage() { FlushAndDetach(); }

void LevelMapPackage::SetConfiguration(LevelConfiguration newConfiguration) {
  configuration = std::move(newConfiguration);
  // Existing progress is kept, also for levels the new configuration no longer has. The unlocks
  // come before the notification, so listeners already see them.
  ApplyStartUnlocks();
  Changed();
}

void LevelMapPackage::ApplyStartUnlocks() {
  for (const MapLevel* level : configuration.AllLevels()) {
    if (!level->unlockedAtStart) continue;
    LevelEntry& entry = Entry(level->name);
    // Tests whether a flag is set at all, not whether it is true. A start level that was locked on
    // purpose with SetLocked therefore stays locked.
    if (entry.locked) continue;
    entry.locked = false;
    dirty = true;
  }
}

// Creates the entry when there is none, so it is for writers. Readers use FindEntry, since a mere
// question would otherwise add an empty level to the export and the database.
LevelMapPackage::LevelEntry& LevelMapPackage::Entry(std::string_view level) {
  auto it = levels.find(level);
  if (it == levels.end()) it = levels.emplace(std::string(level), LevelEntry{}).first;
  return it->second;
}

const LevelMapPackage::LevelEntry* LevelMapPackage::FindEntry(std::string_view level) const {
  auto it = levels.find(level);
  return it == levels.end() ? nullptr : &it->second;
}

void LevelMapPackage::Changed() { changed.Invoke(); }

// An empty result means that nothing was ever set, either because the level has no entry or
// because its entry lacks this flag. Callers choose their own default.
std::optional<bool> LevelMapPackage::GetLocked(std::string_view level) const {
  const LevelEntry* e = FindEntry(level);
  return e ? e->locked : std::nullopt;
}

void LevelMapPackage::SetLocked(std::string_view level, bool locked) {
  // The name is not checked against the configuration, so progress can be recorded for a level
  // that is not in it.
  Entry(level).locked = locked;
  dirty = true;
  Changed();
}

std::optional<bool> LevelMapPackage::GetCompleted(std::string_view level) const {
  const LevelEntry* e = FindEntry(level);
  return e ? e->completed : std::nullopt;
}

void LevelMapPackage::SetCompleted(std::string_view level, bool completed) {
  Entry(level).completed = completed;
  dirty = true;
  Changed();
}

std::optional<bool> LevelMapPackage::GetProperty(std::string_view level, std::string_view property) const {
  const LevelEntry* e = FindEntry(level);
  if (!e) return std::nullopt;
  auto it = e->properties.find(property);
  return it == e->properties.end() ? std::nullopt : std::optional<bool>(it->second);
}

void LevelMapPackage::SetProperty(std::string_view level, std::string_view property, bool value) {
  Entry(level).properties.insert_or_assign(std::string(property), value);
  dirty = true;
  Changed();
}

// Returns a copy, so the caller can walk through it while properties are being changed.
std::map<std::string, bool, std::less<>> LevelMapPackage::Properties(std::string_view level) const {
  const LevelEntry* e = FindEntry(level);
  return e ? e->properties : std::map<std::string, bool, std::less<>>{};
}

bool LevelMapPackage::HasProfileString(std::string_view key) const { return strings.find(key) != strings.end(); }

// A missing key and a stored empty string both give an empty result; HasProfileString tells them
// apart.
std::string LevelMapPackage::GetProfileString(std::string_view key) const {
  auto it = strings.find(key);
  return it == strings.end() ? std::string() : it->second;
}

void LevelMapPackage::SetProfileString(std::string_view key, std::string value) {
  strings.insert_or_assign(std::string(key), std::move(value));
  dirty = true;
  Changed();
}

void LevelMapPackage::ClearProfile() {
  levels.clear();
  strings.clear();
  // With all flags gone, the start levels would have no unlock until the next configuration or
  // load. The recently selected, current and last played names are not cleared.
  ApplyStartUnlocks();
  dirty = true;
  Changed();
}

bool LevelMapPackage::Save() {
  SaveDatabase* db = Database();
  // False without a database, so the caller learns that nothing was written.
  return db && db->Flush(SaveDatabase::FlushKind::Durable);
}

void LevelMapPackage::SetRecentlySelectedLevel(std::string name) {
  recentlySelected = std::move(name);
  dirty = true;
  Changed();
}

void LevelMapPackage::SetCurrentLevel(std::string name) {
  // Without this return, choosing the current level again would make it the last played one too.
  // Going from A to B leaves B current and A last played.
  if (name == currentLevel) return;
  if (!currentLevel.empty()) lastPlayed = currentLevel;
  currentLevel = std::move(name);
  dirty = true;
  Changed();
}

// The arguments neither mark the profile dirty nor notify listeners, and WriteDirty does not store
// them.
void LevelMapPackage::SetLevelArguments(std::string arguments) { levelArguments = std::move(arguments); }

std::shared_ptr<AsyncOperation> LevelMapPackage::LoadLevelAsync(std::string_view name) {
  const MapLevel* level = FindLevel(name);
  if (!level) {
    Log::Warn("LevelMapPackage: no level named {}", name);
    return nullptr;
  }
  // Checked before the current level changes, so a refused load leaves the current and last played
  // names as they were.
  if (!scenes || !scenes->IsRegistered(level->scene)) {
    Log::Warn("LevelMapPackage: the scene {} of level {} cannot be loaded", level->scene, name);
    return nullptr;
  }
  // Copied because SetCurrentLevel notifies listeners, and one that replaces the configuration
  // would leave the level pointer dangling.
  std::string scene = level->scene;
  SetCurrentLevel(level->name);
  return scenes->LoadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> LevelMapPackage::LoadNextLevelAsync() {
  // Only entries of type Level count as next; others in between are passed over. After the last
  // one the result is null.
  const MapLevel* next = configuration.NextLevel(currentLevel, LevelType::Level);
  if (!next) return nullptr;
  return LoadLevelAsync(next->name);
}

std::shared_ptr<AsyncOperation> LevelMapPackage::ContinueAsync() {
  // When the current level has been set to an empty name, SetCurrentLevel has kept the one before
  // it as last played, and play continues there.
  std::string name = currentLevel.empty() ? lastPlayed : currentLevel;
  if (name.empty()) return nullptr;
  return LoadLevelAsync(name);
}

std::string LevelMapPackage::ExportText() const {
  nlohmann::ordered_json profile;
  nlohmann::ordered_json levelsJson = nlohmann::ordered_json::object();
  for (const auto& [name, entry] : levels) {
    nlohmann::ordered_json level = nlohmann::ordered_json::object();
    // Unset flags are left out, so importing the text leaves them unset again. A level whose only
    // flag is locked = false is written as {"locked":false}.
    if (entry.locked) level["locked"] = *entry.locked;
    if (entry.completed) level["completed"] = *entry.completed;
    if (!entry.properties.empty()) {
      nlohmann::ordered_json properties = nlohmann::ordered_json::object();
      for (const auto& [key, value] : entry.properties) properties[key] = value;
      level["properties"] = std::move(properties);
    }
    levelsJson[name] = std::move(level);
  }
  nlohmann::ordered_json stringsJson = nlohmann::ordered_json::object();
  for (const auto& [key, value] : strings) stringsJson[key] = value;
  // Both members are written even when empty. The recently selected, current and last played names
  // are not part of the text.
  profile["levels"] = std::move(levelsJson);
  profile["strings"] = std::move(stringsJson);
  return profile.dump();
}

// Throws LevelProfileError on bad text and changes nothing; the parsed result is dropped.
void LevelMapPackage::ValidateText(const std::string& text) { ParseProfile(text); }

void LevelMapPackage::ImportText(const std::string& text) {
  // Parsed and checked before anything is cleared, so text that is refused leaves the present
  // profile whole. The conversions below rely on the types checked here.
  nlohmann::ordered_json profile = ParseProfile(text);
  levels.clear();
  strings.clear();
  if (profile.contains("levels")) {
    for (const auto& [name, level] : profile["levels"].items()) {
      LevelEntry& entry = Entry(name);
      if (level.contains("locked")) entry.locked = level["locked"].get<bool>();
      if (level.contains("completed")) entry.completed = level["completed"].get<bool>();
      if (level.contains("properties"))
        for (const auto& [key, flag] : level["properties"].items()) entry.properties[key] = flag.get<bool>();
    }
  }
  if (profile.contains("strings"))
    for (const auto& [key, value] : profile["strings"].items()) strings[key] = value.get<std::string>();
  // Runs after the import, so a start level the text does not mention is unlocked, while one it
  // marks as locked stays so.
  ApplyStartUnlocks();
  dirty = true;
  Changed();
}

bool LevelMapPackage::CreateSchema(SaveDatabase& database) {
  // Stops at the first statement that fails, and can be repeated on a database that already has
  // the tables. The two level flags allow NULL for unset; a property's value does not.
  return database.Execute(
             "CREATE TABLE IF NOT EXISTS levelmap_levels (level TEXT PRIMARY KEY, locked INTEGER, completed "
             "INTEGER)") &&
         database.Execute(
             "CREATE TABLE IF NOT EXISTS levelmap_properties (level TEXT NOT NULL, property TEXT NOT NULL, "
             "value INTEGER NOT NULL, PRIMARY KEY (level, property))") &&
         database.Execute("CREATE TABLE IF NOT EXISTS levelmap_strings (key TEXT PRIMARY KEY, value TEXT NOT NULL)") &&
         database.Execute("CREATE TABLE IF NOT EXISTS levelmap_places (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// What changed here since the last commit is newer than the file, so a dirty profile is not reloaded.
void LevelMapPackage::Load(SaveDatabase& database) {
  if (dirty) return;
  levels.clear();
  strings.clear();
  SaveStatement& l = database.Prepare("SELECT level, locked, completed FROM levelmap_levels");
  while (l.Step()) {
    // An unreadable row is skipped with a warning, so one bad row does not cost the player the
    // rest.
    if (l.ColumnText(0).empty() || !IsFlag(l, 1) || !IsFlag(l, 2)) {
      Log::Warn("LevelMapPackage: skipped a stored level that could not be read");
      continue;
    }
    LevelEntry& entry = Entry(l.ColumnText(0));
    entry.locked = ReadFlag(l, 1);
    entry.completed = ReadFlag(l, 2);
  }
  SaveStatement& p = database.Prepare("SELECT level, property, value FROM levelmap_properties");
  while (p.Step()) {
    // IsFlag accepts NULL, so it is ruled out separately: an unset property has no row at all.
    if (p.ColumnText(0).empty() || p.ColumnText(1).empty() || p.ColumnType(2) == SaveStatement::ColumnKind::Null ||
        !IsFlag(p, 2)) {
      Log::Warn("LevelMapPackage: skipped a stored level property that could not be read");
      continue;
    }
    Entry(p.ColumnText(0)).properties.insert_or_assign(std::string(p.ColumnText(1)), p.ColumnInt(2) != 0);
  }
  SaveStatement& s = database.Prepare("SELECT key, value FROM levelmap_strings");
  while (s.Step()) strings.insert_or_assign(std::string(s.ColumnText(0)), std::string(s.ColumnText(1)));
  SaveStatement& w = database.Prepare("SELECT key, value FROM levelmap_places");
  while (w.Step()) {
    std::string_view key = w.ColumnText(0);
    std::string value(w.ColumnText(1));
    // The three keys differ, so at most one test matches and the value is moved no more than once.
    if (key == RECENTLY_SELECTED_KEY) recentlySelected = std::move(value);
    if (key == CURRENT_KEY) currentLevel = std::move(value);
    if (key == LAST_PLAYED_KEY) lastPlayed = std::move(value);
  }
  // This can mark the profile dirty again, so that a start unlock the database lacked gets written
  // later.
  ApplyStartUnlocks();
  Changed();
}

// Replaces the full contents of the four tables, which also removes rows for entries that no
// longer exist. It stops with false at the first failure, when rows may already be deleted, so
// undoing them is up to the caller.
bool LevelMapPackage::WriteDirty(SaveDatabase& database) {
  if (!database.Prepare("DELETE FROM levelmap_levels").Run()) return false;
  if (!database.Prepare("DELETE FROM levelmap_properties").Run()) return false;
  if (!database.Prepare("DELETE FROM levelmap_strings").Run()) return false;
  if (!database.Prepare("DELETE FROM levelmap_places").Run()) return false;
  for (const auto& [name, entry] : levels) {
    // An entry with no flags set still gets its row, with NULL in both columns.
    SaveStatement& s = database.Prepare("INSERT INTO levelmap_levels (level, locked, completed) VALUES (?, ?, ?)");
    s.Bind(1, std::string_view(name));
    BindFlag(s, 2, entry.locked);
    BindFlag(s, 3, entry.completed);
    if (!s.Run()) return false;
    for (const auto& [key, value] : entry.properties) {
      SaveStatement& p = database.Prepare("INSERT INTO levelmap_properties (level, property, value) VALUES (?, ?, ?)");
      if (!p.BindAll(std::string_view(name), std::string_view(key), value ? 1 : 0).Run()) return false;
    }
  }
  for (const auto& [key, value] : strings) {
    SaveStatement& s = database.Prepare("INSERT INTO levelmap_strings (key, value) VALUES (?, ?)");
    if (!s.BindAll(std::string_view(key), std::string_view(value)).Run()) return false;
  }
  // Empty names are stored too, because Load changes only those members whose row it finds.
  const std::pair<const char*, const std::string*> places[] = {
      {RECENTLY_SELECTED_KEY, &recentlySelected}, {CURRENT_KEY, &currentLevel}, {LAST_PLAYED_KEY, &lastPlayed}};
  for (const auto& [key, value] : places) {
    SaveStatement& s = database.Prepare("INSERT INTO levelmap_places (key, value) VALUES (?, ?)");
    if (!s.BindAll(std::string_view(key), std::string_view(*value)).Run()) return false;
  }
  return true;
}
