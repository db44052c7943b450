/*
 * Gets the rider following her path, hands her body back to physics, points the camera at it and
 * restores the default speed, in that order. A null blackboard reference only skips its own step;
 * onPlayStarted and EndAction follow in any case.
 */
#include "run/pelka_init_action.h"

#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "platform/view/follow_camera.h"
#include "run/accelerator.h"

void PelkaInitAction::OnExecute() {
  if (SplineFollower* follower = pelkaSpliner.value()) {
    follower->SetEnabled(true);
    // She is placed before following is turned on, so she does not set off from her old position.
    PlaceFollower(*follower);
    follower->follow = true;
  }
  Rigidbody* body = pelkaRbody.value();
  if (body) body->SetKinematic(false);
  AttachCamera(body);
  if (Accelerator* accelerator = acceleration.value()) accelerator->DoDefaultSpeed();
  onPlayStarted.Invoke();
  EndAction(true);
}

void PelkaInitAction::PlaceFollower(SplineFollower& follower) {
  SplineComputer* target = targetSplineComputer.value();
  if (!target) return;
  follower.SetSpline(target);
  follower.SetPercent(START_PERCENT);
  // Without this, the next run of the task would put her back at the start of this same path.
  targetSplineComputer.SetValue(nullptr);
}

void PelkaInitAction::AttachCamera(Rigidbody* body) {
  FollowCamera* camera = followCam.value();
  if (!camera) return;
  camera->SetEnabled(true);
  // Keeps a repeated run, as after a continue, from adding the same target twice.
  if (!body || camera->HasTarget(&body->transform())) return;
  camera->AddTarget(&body->transform(), CAMERA_HORIZONTAL_INFLUENCE, CAMERA_VERTICAL_INFLUENCE, CAMERA_TRANSITION,
                    CAMERA_OFFSET);
}
