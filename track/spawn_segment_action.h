// Lays the first `indexValue` tutorial segments, 0.3 s apart, without waiting for them.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class SegmentSpawner;

class SpawnSegmentAction : public ActionTask {
 public:
  BBParameter<SegmentSpawner*> segmentSpawner;
  int indexValue = 0;

  void OnExecute() override;

 private:
  Coroutine LaySegments(SegmentSpawner* spawner, int count);
};
