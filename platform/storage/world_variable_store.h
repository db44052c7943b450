// The named counters (coins, gems, score, ...) shared by gameplay, saves and the interface.
// Names match ignoring ASCII case: "gems" and "Gems" are one variable.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/string_keys.h"
#include "platform/storage/save_participant.h"
#include "platform/storage/world_variable.h"

class ContentNode;

// Configuration (LoadConfig) is an array of objects:
//   [{"name": "Coins", "start": 0, "persistence": "KeepFromPrevious", "changeMode": "Any",
//     "allowNegative": false, "maximum": null}, ...]
//   name           required, non-empty, unique ignoring case
//   start          int, default 0; within the limits below
//   persistence    "ResetToStart" (default) or "KeepFromPrevious"
//   changeMode     "OnlyIncrease", "OnlyDecrease", "Any" (default), or 0, 1, 2
//   allowNegative  bool, default false
//   maximum        int, or absent / null for no maximum
// Unknown fields are errors, so a misspelt field is not silently ignored.
//
// Persistence: KeepFromPrevious variables (int and float) are saved in the table world_variables, keyed
// by the lowercased name; rows of names no longer configured are kept untouched. ResetToStart variables
// are never saved and return to their start value whenever Initialise() runs (at every scene start).
//
// Lifecycle: IsInitialising() is true from construction, and again from BeginLoad(), until Initialise()
// completes. ResetForNewScene() is BeginLoad() followed by Initialise().
class WorldVariableStore final : public SaveParticipant {
 public:
  static constexpr const char* TABLE = "world_variables";

  WorldVariableStore() = default;
  ~WorldVariableStore() override;

  // Validates the whole list before adding any variable; throws ContentError naming the entry.
  void LoadConfig(const ContentNode& list);
  // Checks and reads a configuration without adding it; `taken` tells names already in use.
  static std::vector<WorldVariableConfig> ParseConfigs(const ContentNode& list,
                                                       const std::function<bool(const std::string&)>& taken = {});
  static constexpr size_t MAX_CONFIGURED = 256;
  // Nullptr (and an error line) for an empty or already used name.
  WorldVariable* Add(WorldVariableConfig config);

  // The variable, or nullptr after logging "World variable not found: <name>". Allocates nothing.
  WorldVariable* Find(std::string_view name) const;
  // Like Find, without logging.
  bool Has(std::string_view name) const;
  std::size_t Count() const { return variables.size(); }
  const std::vector<std::unique_ptr<WorldVariable>>& Variables() const { return variables; }

  bool IsInitialising() const { return initialising; }
  void BeginLoad() { initialising = true; }
  // Applies the persistence modes: ResetToStart variables return to their start (their listener is told),
  // KeepFromPrevious ones keep their value. Ends initialising.
  void Initialise();
  void ResetForNewScene();

  std::vector<SaveTableShape> Tables() const override { return {{TABLE, {"name", "value", "float_value"}}}; }
  bool CreateSchema(SaveDatabase& database) override;
  // Saved values replace those of KeepFromPrevious variables not changed since the last commit.
  void Load(SaveDatabase& database) override;
  bool IsDirty() const override { return dirtyCount > 0; }
  bool WriteDirty(SaveDatabase& database) override;
  void OnCommitted() override;

 private:
  friend class WorldVariable;
  struct Stored {
    int value;
    float floatValue;
  };

  void OnVariableChanged() { ++dirtyCount; }
  void ApplyStored(WorldVariable& variable) const;

  std::vector<std::unique_ptr<WorldVariable>> variables;
  std::unordered_map<std::string, WorldVariable*, CaseInsensitiveHash, CaseInsensitiveEqual> byName;
  std::unordered_map<std::string, Stored, CaseInsensitiveHash, CaseInsensitiveEqual> stored;
  int dirtyCount = 0;
  bool initialising = true;
};
