// Counts what happens in a run for the headless summary: jumps, landings, tricks, combos, crashes,
// continues, segments, and whether the run has finished (results shown).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/named_variables.h"

class SegmentSpawner;
class Blackboard;

class RunStats : public Component {
 public:
  int jumps = 0;
  int landings = 0;
  int tricks = 0;
  int combos = 0;
  int crashes = 0;
  int continues = 0;
  int segmentsLive = 0;  // the most segments alive at once
  bool finished = false;
  bool down = false;

  SegmentSpawner* spawner = nullptr;
  Blackboard* blackboard = nullptr;

  void OnJump() { ++jumps; }
  void OnLand() { ++landings; }
  void OnTrick() {
    if (!down) ++tricks;
  }
  void OnCombo(int count) {
    if (count > 0) ++combos;
  }
  // A crash counts once, however often the fallen rider is hit before she rides again.
  void OnCrash() {
    if (down) return;
    down = true;
    ++crashes;
  }
  void OnContinue() {
    ++continues;
    down = false;
  }
  void Finish() { finished = true; }
  int segmentsSpawned() const;

  void LateUpdate() override;

 private:
  const Blackboard* segmentsFrom = nullptr;
  uint64_t segmentsAt = 0;
  Variable<GameObjectList>* segments = nullptr;
};
