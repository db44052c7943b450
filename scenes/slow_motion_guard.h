// Puts the game back to full speed if the run scene goes in the middle of the crash's slow motion, so
// the next scene does not start slow.
#pragma once

#include "platform/core/component.h"
#include "platform/engine/engine.h"
#include "run/run_graph_tasks.h"

class SlowMotionGuard : public Component {
 public:
  bool slowed = false;

  void OnDestroy() override {
    if (!slowed) return;
    engine().time().SetTimeScale(1);
    engine().time().fixedDeltaTime = TimeScalerAction::BASE_FIXED_STEP;
  }
};
