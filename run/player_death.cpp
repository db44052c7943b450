#include "run/player_death.h"

#include "missions/mission_system.h"
#include "platform/engine.h"
#include "platform/message_bus.h"
#include "platform/spline_follower.h"
#include "run/accelerator.h"
#include "run/combo_tracker.h"
#include "run/pelka_animator_controller.h"
#include "run/pelka_constants.h"

void PlayerDeath::OnExecute() {
  if (SplineFollower* follower = splineFollower.value()) {
    follower->followSpeed = 0;
    follower->follow = false;
  }
  // A disabled accelerator freezes any running ramp, so nothing speeds the rider up again.
  if (Accelerator* speed = accelerator.value()) speed->SetEnabled(false);
  if (ComboTracker* tracker = comboTracker.value()) tracker->isActive = false;
  engine().messageBus().Publish(PelkaConstants::HIDE_TRICK);
  if (MissionSystem* missions = missionSystem.value()) missions->OnRoundEnd();
  if (PelkaAnimatorController* animator = pelkaAnimator.value()) animator->Crash();
  EndAction(true);
}
