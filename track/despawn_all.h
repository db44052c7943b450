// Returns every segment of the run to the pool.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class SegmentDespawner;

class DespawnAll : public ActionTask {
 public:
  BBParameter<SegmentDespawner*> segmentBoard;

  void OnExecute() override;
};
