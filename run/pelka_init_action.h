// Run-graph task: puts the rider in motion at the start of a run and after a continue.
#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class Accelerator;
class FollowCamera;
class Rigidbody;
class SplineComputer;
class SplineFollower;

class PelkaInitAction : public ActionTask {
 public:
  // Where a rider placed on a new path starts (just past its first point).
  static constexpr double START_PERCENT = 0.03;
  static constexpr float CAMERA_HORIZONTAL_INFLUENCE = 0.17f;
  static constexpr float CAMERA_VERTICAL_INFLUENCE = 1;
  static constexpr float CAMERA_TRANSITION = 0;
  static constexpr Vec2 CAMERA_OFFSET{0, 2};

  BBParameter<Accelerator*> acceleration;
  BBParameter<FollowCamera*> followCam;
  BBParameter<Rigidbody*> pelkaRbody;
  BBParameter<SplineFollower*> pelkaSpliner;
  // Empty: the rider keeps her present path. Emptied once used.
  BBParameter<SplineComputer*> targetSplineComputer;

  // Raised where play begins, after the speed is set: mission tracking starts here (the missions
  // build on the run, so they listen rather than being called).
  Event<> onPlayStarted;

  void OnExecute() override;

 private:
  void PlaceFollower(SplineFollower& follower);
  void AttachCamera(Rigidbody* body);
};
