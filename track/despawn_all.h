// Returns every segment of the run to the pool.
#pragma once

#include "platform/action_task.h"
#include "platform/bb_parameter.h"

class SegmentDespawner;

class DespawnAll : public ActionTask {
 public:
  BBParameter<SegmentDespawner*> segmentBoard;

  void OnExecute() override;
};
