// Keeps the chain of segments bounded: once it reaches the limit, the oldest goes back to the pool.
#pragma once

#include "platform/core/component.h"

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
  void DespawnOldestSegment();
  void DespawnAllSegments();

 private:
  void Release(GameObject& segment);
};
