/*
 * Halts the follower first, then shuts down what could still change the run, and only after that
 * tells the listeners and starts the crash animation. PelkaReset and PelkaInitAction later undo
 * these switches.
 */
#include "run/player_death.h"

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_follower.h"
#include "run/accelerator.h"
#include "run/combo_tracker.h"
#include "run/pelka_animator_controller.h"

void PlayerDeath::OnExecute() {
  if (SplineFollower* follower = splineFollower.value()) {
    follower->followSpeed = 0;
    follower->follow = false;
  }
  // A disabled accelerator freezes any running ramp, so nothing speeds the rider up again.
  if (Accelerator* speed = accelerator.value()) speed->SetEnabled(false);
  // Cleared before onRoundEnd is raised, so its listeners find the tracker already inactive.
  if (ComboTracker* tracker = comboTracker.value()) tracker->isActive = false;
  engine().messageBus().Publish(PelkaConstants::HIDE_TRICK);
  onRoundEnd.Invoke();
  if (PelkaAnimatorController* animator = pelkaAnimator.value()) animator->Crash();
  EndAction(true);
}
