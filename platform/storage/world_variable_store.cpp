/*
 * Builds the variables from a checked configuration, returns some of them to their start at a
 * scene start, and moves the others between memory and the save table. Configuration and saved
 * rows may arrive in either order: Load keeps every readable row in `stored` and applies it to the
 * variables present, and Add applies it to a variable that comes later. Saving follows the dirty
 * flags, which WriteDirty reads and OnCommitted clears.
 */
#include "platform/storage/world_variable_store.h"

#include <limits>
#include <optional>
#include <unordered_set>

#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/storage/save_database.h"

namespace {

// Spelling is case-sensitive here, unlike variable names. No return follows Fail, so both parsers
// of this kind rely on Fail not coming back.
WorldVariablePersistence ParsePersistence(const ContentNode& node) {
  std::string text = node.Get<std::string>();
  if (text == "ResetToStart") return WorldVariablePersistence::ResetToStart;
  if (text == "KeepFromPrevious") return WorldVariablePersistence::KeepFromPrevious;
  node.Fail("expected \"ResetToStart\" or \"KeepFromPrevious\", got \"" + text + "\"");
}

WorldVariableChangeMode ParseChangeMode(const ContentNode& node) {
  if (node.IsNumber()) {
    int mode = node.Get<int>();
    // The cast below accepts any int, so a mode such as 3 has to be stopped here or it would
    // become an enum value that no branch expects.
    if (mode < 0 || mode > 2) node.Fail("expected 0, 1 or 2, got " + std::to_string(mode));
    return static_cast<WorldVariableChangeMode>(mode);
  }
  std::string text = node.Get<std::string>();
  if (text == "OnlyIncrease") return WorldVariableChangeMode::OnlyIncrease;
  if (text == "OnlyDecrease") return WorldVariableChangeMode::OnlyDecrease;
  if (text == "Any") return WorldVariableChangeMode::Any;
  node.Fail("expected \"OnlyIncrease\", \"OnlyDecrease\" or \"Any\", got \"" + text + "\"");
}

WorldVariableConfig ParseEntry(const ContentNode& entry) {
  entry.CheckFields({"name", "start", "persistence", "changeMode", "allowNegative", "maximum"});
  WorldVariableConfig config;
  ContentNode name = entry["name"];
  config.name = name.Get<std::string>();
  if (config.name.empty()) name.Fail("empty name");
  config.start = entry.GetOr("start", 0);
  if (auto node = entry.Optional("persistence")) config.persistence = ParsePersistence(*node);
  if (auto node = entry.Optional("changeMode")) config.changeMode = ParseChangeMode(*node);
  config.allowNegative = entry.GetOr("allowNegative", false);
  if (auto node = entry.Optional("maximum")) {
    config.hasMaximum = true;
    config.maximum = node->Get<int>();
    // Without negatives the lowest value is 0, so a maximum of -5 would leave nothing the variable
    // could hold.
    if (config.maximum < 0 && !config.allowNegative) node->Fail("negative maximum but allowNegative is false");
  }
  if (config.start < 0 && !config.allowNegative) entry["start"].Fail("negative start but allowNegative is false");
  // This also holds for the default start: with negatives allowed and a maximum of -5, an absent
  // start counts as 0 and is above it.
  if (config.hasMaximum && config.start > config.maximum) entry["start"].Fail("start above maximum");
  return config;
}

}  // namespace

// Flushing has to happen here: in the base destructor the variables would already be gone and this
// class's overrides no longer reached.
WorldVariableStore::~WorldVariableStore() { FlushAndDetach(); }

std::vector<WorldVariableConfig> WorldVariableStore::ParseConfigs(
    const ContentNode& list, const std::function<bool(const std::string&)>& taken) {
  std::vector<WorldVariableConfig> configs;
  std::unordered_set<std::string, CaseInsensitiveHash, CaseInsensitiveEqual> seen;
  for (const ContentNode& entry : list.AsArray(MAX_CONFIGURED)) {
    WorldVariableConfig config = ParseEntry(entry);
    // `taken` covers names already in use, `seen` those earlier in this list. The insert reports
    // false for "gems" after "Gems", as the set ignores case.
    if ((taken && taken(config.name)) || !seen.insert(config.name).second) {
      entry["name"].Fail("duplicate world variable \"" + config.name + "\" (names ignore case)");
    }
    configs.push_back(std::move(config));
  }
  return configs;
}

void WorldVariableStore::LoadConfig(const ContentNode& list) {
  std::vector<WorldVariableConfig> configs = ParseConfigs(list, [this](const std::string& name) { return Has(name); });
  // Add's result needs no check, because ParseConfigs has already ruled out the two cases it
  // refuses, empty and used names.
  for (WorldVariableConfig& config : configs) Add(std::move(config));
}

// The returned pointer stays good for the life of the store: variables are held by unique_ptr and
// not removed, so a growing vector moves only the pointers.
WorldVariable* WorldVariableStore::Add(WorldVariableConfig config) {
  if (config.name.empty()) {
    Log::Error("World variable without a name not added");
    return nullptr;
  }
  if (Has(config.name)) {
    Log::Error("World variable {} already exists (names ignore case)", config.name);
    return nullptr;
  }
  auto variable = std::make_unique<WorldVariable>(*this, std::move(config));
  WorldVariable* added = variable.get();
  ApplyStored(*added);
  // The key is lowercased while Name() keeps the configured spelling; WriteDirty uses this key as
  // the row's name.
  byName.emplace(string_keys::ToLower(added->Name()), added);
  variables.push_back(std::move(variable));
  return added;
}

WorldVariable* WorldVariableStore::Find(std::string_view name) const {
  auto found = byName.find(name);
  if (found != byName.end()) return found->second;
  Log::Warn("World variable not found: {}", name);
  return nullptr;
}

bool WorldVariableStore::Has(std::string_view name) const { return byName.find(name) != byName.end(); }

void WorldVariableStore::Initialise() {
  // The flag stays true while listeners are called below, so they can tell a reset from a change
  // in play by asking IsInitialising().
  initialising = true;
  for (const auto& variable : variables) {
    const WorldVariableConfig& config = variable->Config();
    if (config.persistence != WorldVariablePersistence::ResetToStart) continue;
    // Both old values are read before Restore overwrites them, since the listener is told new and
    // old together.
    int old = variable->Value();
    float oldFloat = variable->FloatValue();
    variable->Restore(config.start, static_cast<float>(config.start));
    if (!variable->Listener()) continue;
    variable->Listener()->UpdateValue(variable->Value(), old);
    variable->Listener()->UpdateFloatValue(variable->FloatValue(), oldFloat);
  }
  initialising = false;
}

void WorldVariableStore::ResetForNewScene() {
  BeginLoad();
  Initialise();
}

void WorldVariableStore::ApplyStored(WorldVariable& variable) const {
  // A dirty variable is newer than the database, so a saved value must not replace it.
  if (variable.Config().persistence != WorldVariablePersistence::KeepFromPrevious || variable.dirty) return;
  auto found = stored.find(variable.Name());
  if (found == stored.end()) return;
  // Restore applies the limits configured now: a saved 500 under a maximum of 100 becomes 100. The
  // row keeps 500 until the variable next changes and is saved.
  variable.Restore(found->second.value, found->second.floatValue);
}

// Only float_value may be NULL, because that is the form in which a NaN float is stored.
bool WorldVariableStore::CreateSchema(SaveDatabase& database) {
  return database.Execute(
      "CREATE TABLE IF NOT EXISTS world_variables ("
      "name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, float_value REAL)");
}

void WorldVariableStore::Load(SaveDatabase& database) {
  using Kind = SaveStatement::ColumnKind;
  SaveStatement& rows = database.Prepare("SELECT name, value, float_value FROM world_variables");
  int skipped = 0;
  while (rows.Step()) {
    // Read as 64 bits so that 3000000000, above the int limit of 2147483647, is seen and skipped
    // instead of being narrowed to a wrong number.
    std::int64_t value = rows.ColumnInt64(1);
    Kind floatKind = rows.ColumnType(2);
    bool valid = rows.ColumnType(0) == Kind::Text && rows.ColumnType(1) == Kind::Integer &&
                 value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() &&
                 (floatKind == Kind::Real || floatKind == Kind::Integer || floatKind == Kind::Null);
    if (!valid) {
      ++skipped;
      continue;
    }
    // SQLite keeps a NaN as NULL.
    float floatValue =
        floatKind == Kind::Null ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(rows.ColumnDouble(2));
    // Rows without a matching variable are kept too, for a later Add to pick up.
    stored.insert_or_assign(std::string(rows.ColumnText(0)), Stored{static_cast<int>(value), floatValue});
  }
  if (skipped > 0) Log::Warn("World variables: skipped {} stored entries that could not be read", skipped);
  for (const auto& variable : variables) ApplyStored(*variable);
}

// The flags are left set here, so a write that fails or is not committed is tried again at the
// next flush.
bool WorldVariableStore::WriteDirty(SaveDatabase& database) {
  for (const auto& variable : variables) {
    if (!variable->dirty) continue;
    SaveStatement& upsert =
        database.Prepare("INSERT INTO world_variables (name, value, float_value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(name) DO UPDATE SET value = excluded.value, float_value = excluded.float_value");
    // Every variable is in byName, so the lookup succeeds. SQLite compares the name column with
    // case, so writing Name() could leave one row for "Coins" and another for "coins" after a
    // change of spelling in the configuration.
    auto key = byName.find(variable->Name());
    upsert.Bind(1, key->first).Bind(2, variable->Value()).Bind(3, static_cast<double>(variable->FloatValue()));
    if (!upsert.Run()) return false;
  }
  return true;
}

void WorldVariableStore::OnCommitted() {
  // Flags and count are reset together: IsDirty reads only the count, WriteDirty only the flags.
  for (const auto& variable : variables) variable->dirty = false;
  dirtyCount = 0;
}
