// An animation controller with named parameters (bools, floats, triggers) that the game sets and the
// frontend reads to pick a pose.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"

class Animator : public Component {
 public:
  static constexpr int MAX_PARAMETERS = 24;

  // Stable hash of a parameter name, computed once by the components that use it.
  static constexpr uint32_t StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<uint8_t>(c);
      h *= 16777619u;
    }
    return h;
  }

  void SetBool(uint32_t id, bool value) { Slot(id).value = value ? 1.0f : 0.0f; }
  bool GetBool(uint32_t id) const { return Find(id) && Find(id)->value != 0; }
  void SetFloat(uint32_t id, float value) { Slot(id).value = value; }
  float GetFloat(uint32_t id) const { return Find(id) ? Find(id)->value : 0.0f; }
  void SetTrigger(uint32_t id) {
    Slot(id).triggers += 1;
    lastTrigger = id;
    lastTriggerTime = ++triggerSerial;
  }
  // Number of times a trigger has fired since the component was made.
  int TriggerCount(uint32_t id) const { return Find(id) ? Find(id)->triggers : 0; }
  uint32_t lastTriggerId() const { return lastTrigger; }
  uint64_t lastTriggerSerial() const { return lastTriggerTime; }

 private:
  struct Parameter {
    uint32_t id = 0;
    float value = 0;
    int triggers = 0;
  };
  Parameter& Slot(uint32_t id) {
    for (int i = 0; i < used; ++i)
      if (params[i].id == id) return params[i];
    if (used == MAX_PARAMETERS) return params[MAX_PARAMETERS - 1];
    params[used].id = id;
    return params[used++];
  }
  const Parameter* Find(uint32_t id) const {
    for (int i = 0; i < used; ++i)
      if (params[i].id == id) return &params[i];
    return nullptr;
  }
  std::array<Parameter, MAX_PARAMETERS> params{};
  int used = 0;
  uint32_t lastTrigger = 0;
  uint64_t lastTriggerTime = 0;
  uint64_t triggerSerial = 0;
};
