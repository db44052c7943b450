// Run-graph task: closes the run's books — continue prices start over and the coins are stored.
#pragma once

#include "platform/flow/action_task.h"

class ResetAction : public ActionTask {
 public:
  static constexpr const char* COINS = "coins";

  void OnExecute() override;

 private:
  // Where a managed runtime would be asked for a full collection; memory here is released as it is
  // freed, so there is nothing to ask for.
  static void CollectGarbage() {}
};
