/*
 * Holds an int and a float that are limited and changed separately. A setter limits the new value,
 * marks the variable dirty if it changed and is to be kept, and then tells the listener. The store
 * is told only when dirty goes from false to true.
 */
#include "platform/storage/world_variable.h"

#include <utility>

#include "platform/storage/world_variable_store.h"

WorldVariable::WorldVariable(WorldVariableStore& store_, WorldVariableConfig config_)
    : store(&store_),
      config(std::move(config_)),
      value(Limit(config.start)),
      floatValue(Limit(static_cast<float>(value))) {}

int WorldVariable::Limit(int candidate) const {
  // The maximum goes first, so zero wins if both apply: with a maximum of -5 and no negatives
  // allowed, 3 becomes -5 and then 0.
  if (config.hasMaximum && candidate > config.maximum) candidate = config.maximum;
  if (candidate < 0 && !config.allowNegative) candidate = 0;
  return candidate;
}

float WorldVariable::Limit(float candidate) const {
  if (config.hasMaximum && candidate > static_cast<float>(config.maximum))
    candidate = static_cast<float>(config.maximum);
  if (candidate < 0.0f && !config.allowNegative) candidate = 0.0f;
  return candidate;
}

void WorldVariable::MarkChanged() {
  if (config.persistence != WorldVariablePersistence::KeepFromPrevious || dirty) return;
  dirty = true;
  store->OnVariableChanged();
}

void WorldVariable::SetDirect(int newValue) {
  int old = value;
  value = Limit(newValue);
  if (value != old) MarkChanged();
  if (listener) listener->UpdateValue(value, old);
}

// Compares the requested number before it is limited: at 10 with a maximum of 10, OnlyIncrease
// accepts 12 and returns true, yet the value stays 10.
bool WorldVariable::SetIfAllowed(int newValue) {
  if (config.changeMode == WorldVariableChangeMode::OnlyIncrease && value > newValue) return false;
  if (config.changeMode == WorldVariableChangeMode::OnlyDecrease && value < newValue) return false;
  SetDirect(newValue);
  return true;
}

void WorldVariable::SetFloat(float newValue) {
  float old = floatValue;
  floatValue = Limit(newValue);
  if (floatValue != old) MarkChanged();
  if (listener) listener->UpdateFloatValue(floatValue, old);
}

// Limits stored values like new ones, but neither marks the variable dirty nor tells the listener.
void WorldVariable::Restore(int storedValue, float storedFloat) {
  value = Limit(storedValue);
  floatValue = Limit(storedFloat);
}
