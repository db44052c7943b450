// One named counter of the world-variable store: an int (and a separate float) with limits, a change
// mode for set-if-allowed, a persistence mode, and at most one listener told of every assignment.
#pragma once

#include <string>

class WorldVariableStore;

enum class WorldVariablePersistence { ResetToStart, KeepFromPrevious };
enum class WorldVariableChangeMode { OnlyIncrease = 0, OnlyDecrease = 1, Any = 2 };

struct WorldVariableConfig {
  std::string name;
  int start = 0;
  WorldVariablePersistence persistence = WorldVariablePersistence::ResetToStart;
  WorldVariableChangeMode changeMode = WorldVariableChangeMode::Any;
  bool allowNegative = false;
  bool hasMaximum = false;
  int maximum = 0;
};

// Told after every assignment, also when the value did not change.
class WorldVariableListener {
 public:
  virtual ~WorldVariableListener() = default;
  virtual void UpdateValue(int newValue, int oldValue) = 0;
  virtual void UpdateFloatValue(float newValue, float oldValue) { (void)newValue, (void)oldValue; }
};

class WorldVariable {
 public:
  WorldVariable(WorldVariableStore& store, WorldVariableConfig config);
  WorldVariable(const WorldVariable&) = delete;
  WorldVariable& operator=(const WorldVariable&) = delete;

  const std::string& Name() const { return config.name; }
  const WorldVariableConfig& Config() const { return config; }
  int Value() const { return value; }
  float FloatValue() const { return floatValue; }

  // Clamps to the maximum (if any) and negatives to 0 (unless allowed), stores, then notifies (new, old).
  void SetDirect(int newValue);
  // Ignored (no store, no notification) when the change mode forbids the change; true when applied.
  bool SetIfAllowed(int newValue);
  // The float is kept apart from the int, under the same limits, and notifies the float callback.
  void SetFloat(float newValue);

  // At most one listener; a listener that goes away must clear itself.
  void SetListener(WorldVariableListener* newListener) { listener = newListener; }
  void ClearListener() { listener = nullptr; }
  WorldVariableListener* Listener() const { return listener; }

 private:
  friend class WorldVariableStore;
  int Limit(int candidate) const;
  float Limit(float candidate) const;
  // Assignment by the store (load, scene reset): limits apply, nothing is marked for saving.
  void Restore(int storedValue, float storedFloat);
  void MarkChanged();

  WorldVariableStore* store;
  WorldVariableConfig config;
  int value;
  float floatValue;
  WorldVariableListener* listener = nullptr;
  bool dirty = false;
};
