// Keeps the chain of segments bounded: once it reaches the limit, the oldest go back to the pool a
// second later, until the chain is below the limit again (never the segment the rider is on, nor
// any ahead of her).
#pragma once

#include "platform/core/component.h"
#include "platform/core/named_variables.h"

class Blackboard;
class GameObject;
struct Message;

class SegmentDespawner : public Component {
 public:
  Blackboard* blackboard = nullptr;
  int segmentCountLimit = 5;

  void Awake() override;
  void OnDestroy() override;

  void CountSpawnedSegments(const Message& message);
  // Removes the oldest segments until the chain is below the limit, keeping the one the rider
  // entered last and everything after it.
  void DespawnOldestSegment();
  void DespawnAllSegments();

 private:
  void Release(GameObject& segment);
  // How many of the oldest entries the rider has left behind.
  static size_t SegmentsBehindRider(const GameObjectList& list);
};
