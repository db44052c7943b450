// Loading-screen tips: a weighted list, and a spawner that shows one for a
// while, rests for a cooldown and shows the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

struct TipsElement {
  // A backslash followed by "n" marks a line break.
  std::string tip;
  int32_t weight = 100;
  const std::string& Tip() const { return tip; }
  int32_t Weight() const { return weight; }
};

struct TipsConfig {
  std::vector<TipsElement> tips;
  // One tip by weight; the list must hold one with a positive weight.
  const TipsElement& Fetch() const;
};

class TipsSpawner : public Component {
 public:
  Event<const std::string&> OnSpawned;
  Event<> OnDespawned;
  const TipsConfig* config = nullptr;
  // -1: the tip stays until ForceEnd.
  float duration = -1;
  float cooldown = 0;
  bool startOnAwake = false;

  void ForceStart();
  void Spawn();
  void ForceEnd();
  // The backslash-n pairs of a tip as line breaks.
  static std::string WithLineBreaks(const std::string& tip);

  void Awake() override;
  void OnDisable() override;

 private:
  void EndOfDuration();
};
