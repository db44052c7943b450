// The player's key/value preferences (integers, floats, strings, booleans). Writes change memory at
// once; Save() commits them through the SaveDatabase, which also commits them on its own flushes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/core/string_keys.h"
#include "platform/storage/save_participant.h"

// Keys are matched exactly (case-sensitively). A key holds one type at a time; setting it with another
// type replaces the type. Reading with another type than stored:
//   GetInt of a float: truncated toward zero and clamped to the int range (NaN gives the default);
//   GetFloat of an int: converted;
//   GetBool: an int or float is true when non-zero (NaN gives the default);
//   GetString of a number, or a number getter on a string: the default (no parsing).
// Booleans are stored as the ints 0 and 1, so GetInt/SetInt and GetBool/SetBool share keys.
// Without a database (never registered, or the save file unusable) everything works from memory.
class Preferences final : public SaveParticipant {
 public:
  enum class Type { Int, Float, String };
  static constexpr const char* TABLE = "preferences";

  Preferences() = default;
  ~Preferences() override;

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetBool(std::string_view key, bool value);
  bool GetBool(std::string_view key, bool defaultValue = false) const;

  bool HasKey(std::string_view key) const;
  // Grows with every change of any value (set, delete, load), so a reader can keep what it read.
  unsigned revision() const { return changes; }
  std::optional<Type> TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::size_t Count() const { return values.size(); }

  // Commits every pending change now (a durable SaveDatabase flush). True once on disk in a save file;
  // false without one or when the commit failed (the changes then stay pending and go with a later flush).
  bool Save();

  std::vector<SaveTableShape> Tables() const override { return {{TABLE, {"key", "type", "value"}}}; }
  bool CreateSchema(SaveDatabase& database) override;
  // Stored rows fill the memory, except keys changed or deleted here since the last commit.
  void Load(SaveDatabase& database) override;
  bool IsDirty() const override { return deleteAllPending || !pendingKeys.empty(); }
  bool WriteDirty(SaveDatabase& database) override;
  void OnCommitted() override;

 private:
  using Value = std::variant<int, float, std::string>;

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  void MarkPending(std::string_view key);
  bool IsPending(std::string_view key) const;

  using PendingKeys = std::unordered_set<std::string, StringHash, std::equal_to<>>;
  // Committed keys' nodes are kept for the next changes, so saving a changed preference allocates nothing.
  void ClearPending();

  std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values;
  PendingKeys pendingKeys;
  std::vector<PendingKeys::node_type> spareKeys;
  bool deleteAllPending = false;
  unsigned changes = 0;
};
