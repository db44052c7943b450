/*
 * Puts the rider's animation, combo tracking, accelerator, camera target and speed lines back in
 * their riding state within a single call. Missing references are skipped. It does not restart the
 * path follower that PlayerDeath stopped; PelkaInitAction does that.
 */
#include "run/pelka_reset.h"

#include "common/pelka_constants.h"
#include "common/shape_renderer.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/view/follow_camera.h"
#include "run/accelerator.h"
#include "run/combo_tracker.h"
#include "run/pelka_animator_controller.h"

void PelkaReset::OnExecute() {
  PelkaAnimatorController* animator = pelkaAnimator.value();
  ComboTracker* combo = comboTracker.value();
  if (animator) animator->Normal();
  // PlayerDeath clears this flag and disables the accelerator, so both must be turned on again
  // here.
  if (combo) combo->isActive = true;
  if (Accelerator* speed = accelerator.value()) speed->SetEnabled(true);
  AttachCamera(animator, combo);
  engine().messageBus().Publish(PelkaConstants::REVERT_OFFSET);
  if (speedlinesSpr) speedlinesSpr->SetEnabled(true);
  EndAction(true);
}

void PelkaReset::AttachCamera(PelkaAnimatorController* animator, ComboTracker* combo) {
  FollowCamera* camera = FindCamera();
  // The transform to be followed comes from the combo tracker, so without one the camera's targets
  // stay as they are.
  if (!camera || !combo) return;
  if (animator && camera->HasTarget(&animator->transform())) return;
  camera->AddTarget(&combo->transform(), CAMERA_HORIZONTAL_INFLUENCE, CAMERA_VERTICAL_INFLUENCE, CAMERA_TRANSITION,
                    CAMERA_OFFSET);
}

FollowCamera* PelkaReset::FindCamera() const { return engine().scenes().FindObjectOfType<FollowCamera>(); }
