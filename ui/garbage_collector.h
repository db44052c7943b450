// Graph task: hands the memory freed so far back to the system at once (done before a big scene
// load, so the new scene does not start on top of the old one's peak).
#pragma once

#include "platform/flow/action_task.h"

class GarbageCollector : public ActionTask {
 public:
  void OnExecute() override;
  // What the task does; true when memory was returned.
  static bool Collect();
};
